// Call To Ancestors: tribal drums in interlocking patterns over a sung drone,
// with a pentatonic flute calling and answering.
#include "drums.h"
#include "pattern.h"
#include "synths.h"
#include "tunes.h"

namespace music {

using namespace synth;

Stereo CallToAncestors() {
  const Song song(126, 52);
  Mixer mix(song);
  //                        phrase: 0123456789abc
  constexpr const char* kToms    = ".xxxxx.xxxxxx";
  constexpr const char* kCongas  = "..xxxx..xxxxx";
  constexpr const char* kClave   = "...xxx...xxx.";
  constexpr const char* kKick    = "....xx...xxx.";
  // 'a' plays the call and 'b' the answer, while '.' leaves the flute out; the check happens only
  // on bars where bar % 4 == 0.
  constexpr const char* kFlute   = "...ab.a..ab.b";
  constexpr const char* kBass    = "..xxxx..xxxx.";
  // Am, Am, F, G: four bars each, sung as "ah".
  const Notes chords[4] = {{45, 52, 57, 60}, {45, 52, 57, 64}, {41, 48, 53, 57}, {43, 50, 55, 59}};
  // Each root is 12 under its chord's lowest note (33 + 12 = 45), so the bass sits an octave below
  // the choir.
  const float roots[4] = {33, 33, 29, 31};
  // The two strings join into 64 tokens, four bars of sixteenths. PlayMelody passes steps 16 to 63
  // to song.At with the starting bar, so one call started every four bars fills the whole span.
  const auto call = Melody(
      "12 - - - 15 - 17 - 19 - - - 17 - 15 - 12 - - - - - - - . . . . . . . . "
      "19 - 17 - 19 - 22 - 24 - - - 22 - 19 - 17 - - - 15 - - - 12 - - - - - - -",
      57.0f);
  // This is also 64 steps long, and the shared root of 57 puts its numbers in the same frame as
  // the call's, so 24 is two octaves above it.
  const auto answer = Melody(
      "24 - - - 22 - 19 - 22 - - - 19 - 17 - 15 - - - 17 - 15 - 12 - - - . . . . "
      "10 - 12 - 15 - - - 12 - 10 - 7 - - - 12 - - - - - - - - - - - . . . .",
      57.0f);

  const Mono low = Drum(62.0f, 0.55f, 0.15f, 1), tom = Drum(118.0f, 0.35f, 0.3f, 2);
  const Mono conga_hi = Drum(240.0f, 0.22f, 0.8f, 3), conga_lo = Drum(185.0f, 0.25f, 0.6f, 4);
  const Mono shaker = Shaker(0.08f, 6), clave = Clave(2300.0f);
  const Mono kick = Kick({130.0f, 48.0f, 0.05f, 0.4f, 0.2f, 1.6f});
  const PadTone choir{1.2f, 2.0f, 0.0f, 9.0f, true, 0.0f};

  for (int bar = 0; bar < song.bars; ++bar) {
    const int chord = (bar / 4) % 4;
    // The low drum never stops: it is the heartbeat of the tune.
    PlayHits(mix, song, bar, bar % 4 == 3 ? "x.....x...x.x.x." : "x.....x...x.....", low, {0.8f, 0.0f, 0.15f});
    // Swing 0.15 moves each odd step late by 0.15 of a sixteenth, and 'o' hits play at half gain.
    PlayHits(mix, song, bar, "xoxooxoxxoxooxox", shaker, {0.15f, 0.45f, 0.1f}, 0.15);
    if (Part(kToms, bar) != '.') PlayHits(mix, song, bar, "....x.......x.x.", tom, {0.5f, -0.35f, 0.2f});
    if (Part(kCongas, bar) != '.') {
      PlayHits(mix, song, bar, "..x.x..x..x.x..x", conga_hi, {0.35f, 0.5f, 0.15f}, 0.15);
      PlayHits(mix, song, bar, "o......o.o....o.", conga_lo, {0.4f, 0.3f, 0.15f}, 0.15);
    }
    if (Part(kClave, bar) != '.') PlayHits(mix, song, bar, "x..x..x...x.x...", clave, {0.12f, -0.5f, 0.25f});
    if (Part(kKick, bar) != '.') PlayHits(mix, song, bar, "x...x...x...x...", kick, {0.7f});
    // The choir ignores the phrase strings and starts a new pad on every chord change, at bars 0,
    // 4, 8 and so on.
    if (bar % 4 == 0) mix.Add(Pad(chords[chord], song.Seconds(64), choir), song.At(bar, 0), {0.6f, 0.0f, 0.5f});
    if (Part(kBass, bar) != '.')
      PlayMelody(mix, song, bar, Melody("0 - - . . . 0 - 12 - . . 7 - . .", roots[chord]),
                 [](float p, float h) { return SubBass(p, h); }, {0.5f});
    const char flute = Part(kFlute, bar);
    if (flute != '.' && bar % 4 == 0)
      PlayMelody(mix, song, bar, flute == 'a' ? call : answer, [](float p, float h) { return Flute(p, h); },
                 {0.3f, 0.15f, 0.45f, 0.3f});
  }
  Master master;
  master.reverb = {0.8f, 0.5f, 0.02f};
  master.echo_steps = 3;
  master.echo_feedback = 0.35f;
  master.rms_db = -15.5f;
  return mix.Finish(master);
}

}  // namespace music
