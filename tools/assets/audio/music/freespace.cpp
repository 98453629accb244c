// Freespace: wide major-seventh pads, echoing arpeggios panned across the
// stereo field and a relaxed broken beat: drifting at speed through open space.
#include "drums.h"
#include "pattern.h"
#include "synths.h"
#include "tunes.h"

namespace music {

using namespace synth;

Stereo Freespace() {
  const Song song(105, 44);
  Mixer mix(song);
  //                       phrase: 0123456789a
  constexpr const char* kArp    = ".xxxx.xxxxx";
  constexpr const char* kDrums  = "..xxx..xxx.";
  constexpr const char* kLead   = "...xx...xx.";
  constexpr const char* kBass   = ".xxxx.xxxx.";
  // Cmaj9, Em7, Fmaj7, G6: two bars each.
  const Notes chords[4] = {{48, 52, 55, 59, 62}, {52, 55, 59, 62}, {53, 57, 60, 64}, {55, 59, 62, 64}};
  const float roots[4] = {36, 40, 41, 43};
  // The indices stay below 4, so they fit every chord, and the eight-step figure runs twice per
  // bar.
  const int order[8] = {0, 1, 2, 3, 2, 1, 3, 1};
  const auto lead = Melody(
      "16 - - - - - 19 - 14 - - - - - 12 - 11 - - - - - - - . . . . . . . . "
      "17 - - - - - 16 - 12 - - - 14 - - - 19 - - - - - - - - - - - . . . .",
      60.0f);

  const Mono kick = Kick({120.0f, 44.0f, 0.06f, 0.5f, 0.2f, 1.3f});
  const Mono snare = Snare(200.0f, 0.3f, 0.4f, 8);
  const Mono hat = Hat(0.06f, 0.3f);
  const PadTone pad{1.6f, 3.0f, 2200.0f, 16.0f, false, 0.2f};

  for (int bar = 0; bar < song.bars; ++bar) {
    const int chord = (bar / 2) % 4;
    const Notes& c = chords[chord];
    // The pad plays in every pair of bars regardless of the phrase strings, one pad per chord.
    if (bar % 2 == 0) mix.Add(Pad(c, song.Seconds(30), pad), song.At(bar, 0), {0.5f, 0.0f, 0.7f});
    if (Part(kArp, bar) != '.')
      for (int s = 0; s < 16; ++s)
        mix.Add(SawPluck(c[order[s % 8] % c.size()] + 12.0f, 0.35f, 0.35f), song.At(bar, s),
                {0.11f, (s % 2 ? 0.7f : -0.7f), 0.25f, 0.55f});
    if (Part(kBass, bar) != '.')
      PlayMelody(mix, song, bar, Melody("0 - - - - - 0 - - - 7 - - - 12 -", roots[chord]),
                 [](float p, float h) { return SubBass(p, h); }, {0.5f});
    if (Part(kDrums, bar) != '.') {
      PlayHits(mix, song, bar, bar % 2 ? "x.....x...x....." : "x.........x..x..", kick, {0.75f});
      PlayHits(mix, song, bar, "....x.......x...", snare, {0.4f, 0.1f, 0.5f});
      // The final 'o' is step 15, an odd step, so it plays at half gain and is also delayed by the
      // 0.2 swing.
      PlayHits(mix, song, bar, "x.x.x.x.x.x.x.xo", hat, {0.15f, 0.35f, 0.1f}, 0.2);
    }
    // The lead is 64 steps, or four bars, so starting it only where bar % 4 == 0 plays it once per
    // four bars of a kLead section.
    if (Part(kLead, bar) != '.' && bar % 4 == 0)
      PlayMelody(mix, song, bar, lead, [](float p, float h) { return Bell(p, 1.5f + h, 2.0f); },
                 {0.22f, -0.2f, 0.6f, 0.5f});
  }
  // A single riser placed at bar 25.
  mix.Add(Riser(song.Seconds(48), 9), song.At(25, 0), {0.2f, 0.0f, 0.5f});
  Master master;
  master.reverb = {0.95f, 0.35f, 0.04f};
  master.echo_steps = 3;
  master.echo_feedback = 0.5f;
  master.echo_tone = 4000.0f;
  master.rms_db = -16.0f;
  return mix.Finish(master);
}

}  // namespace music
