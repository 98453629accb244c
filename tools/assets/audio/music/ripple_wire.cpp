// Ripple Wire: electro in E phrygian. Broken drum-machine beats, FM arpeggios
// that ripple in thirty-second-note echoes, and a buzzing wire of a lead.
#include "drums.h"
#include "pattern.h"
#include "synths.h"
#include "tunes.h"

namespace music {

using namespace synth;

Stereo RippleWire() {
  const Song song(126, 52);
  Mixer mix(song);
  //                       phrase: 0123456789abc
  constexpr const char* kKick   = "xxxxx..xxxxxx";
  constexpr const char* kSnare  = ".xxxx..xxxxx.";
  constexpr const char* kHats   = "..xxx..xxxxx.";
  constexpr const char* kRipple = ".xxxxxxx.xxxx";
  constexpr const char* kPad    = ".....xx......";
  constexpr const char* kLead   = "...xx....xx..";
  // E, F, G, F (phrygian): two bars each.
  const float roots[4] = {40, 41, 43, 41};
  // Semitone offsets above the root, five per shape, used only by the ripple arpeggio.
  const Notes shapes[4] = {{0, 7, 12, 15, 19}, {0, 7, 11, 14, 19}, {0, 5, 9, 12, 16}, {0, 7, 11, 14, 19}};
  const auto lead = Melody(
      "12 - - 13 - - 15 - - 13 - - 12 - 10 - 12 - - - - - - - . . . . 7 - 10 - "
      "12 - - 13 - - 15 - - 17 - - 19 - 17 - 15 - - - 13 - - - 12 - - - - - - -",
      64.0f);

  const Mono kick = Kick({150.0f, 42.0f, 0.07f, 0.6f, 0.2f, 1.4f});
  const Mono snare = Snare(180.0f, 0.2f, 0.7f, 20), clap = Clap(0.2f, 21);
  const Mono hat = Hat(0.035f, 0.9f), rim = Clave(1600.0f);

  for (int bar = 0; bar < song.bars; ++bar) {
    const int chord = (bar / 2) % 4;
    const float root = roots[chord];
    // The bassline plays every bar, outside the phrase strings; 12 is its octave and 10 a minor
    // seventh.
    PlayMelody(mix, song, bar, Melody("0 - . 0 - . 12 - 0 - . 10 - 0 12 .", root),
               [](float p, float h) { return PluckBass(p, h, 0.55f); }, {0.55f, 0.0f, 0.0f, 0.05f});
    if (Part(kKick, bar) != '.')
      PlayHits(mix, song, bar, bar % 2 ? "x.....x..x..x..." : "x.....x...x.....", kick, {0.9f});
    if (Part(kSnare, bar) != '.') {
      PlayHits(mix, song, bar, "....x.......x...", snare, {0.4f, 0.0f, 0.2f});
      PlayHits(mix, song, bar, "....x.......x..o", clap, {0.3f, 0.2f, 0.2f});
    }
    if (Part(kHats, bar) != '.') {
      PlayHits(mix, song, bar, "x.xxx.xox.xxx.xo", hat, {0.14f, 0.4f});
      // A stutter of thirty-second notes at the end of every other bar.
      if (bar % 2) for (double s = 14.0; s < 16.0; s += 0.5) mix.Add(hat, song.At(bar, s), {0.1f, -0.4f});
      PlayHits(mix, song, bar, "..o.....o..x....", rim, {0.12f, -0.5f, 0.3f});
    }
    if (Part(kRipple, bar) != '.') {
      const Notes& shape = shapes[chord];
      for (int s = 0; s < 16; ++s) {
        // (s * 3) % 5 walks the shape as 0, 3, 1, 4, 2 and then repeats, so the notes leap, all
        // two octaves over the root.
        const float note = root + 24.0f + shape[(s * 3) % shape.size()];
        // Rendered once and placed twice, once for the hit and once for its ripple.
        const Mono bell = Bell(note, 0.4f, 1.41f);
        mix.Add(bell, song.At(bar, s), {0.13f, s % 2 ? 0.6f : -0.6f, 0.1f, 0.5f});
        // The ripple: a softer copy half a step later, on the other side.
        mix.Add(bell, song.At(bar, s + 0.5), {0.06f, s % 2 ? -0.6f : 0.6f, 0.1f, 0.3f});
      }
    }
    if (Part(kPad, bar) != '.' && bar % 2 == 0)
      mix.Add(Pad({root + 12, root + 19, root + 24, root + 27}, song.Seconds(30), {1.0f, 2.0f, 0.0f, 12.0f, true}),
              song.At(bar, 0), {0.45f, 0.0f, 0.5f});
    // The lead spans 64 steps, or four bars, so it starts only on bars where bar % 4 == 0.
    if (Part(kLead, bar) != '.' && bar % 4 == 0)
      PlayMelody(mix, song, bar, lead, [](float p, float h) { return Lead(p, h, 1.0f, 0.2f); },
                 {0.2f, -0.15f, 0.3f, 0.4f});
  }
  Master master;
  master.reverb = {0.7f, 0.45f, 0.015f};
  master.echo_steps = 1.5;
  master.echo_feedback = 0.55f;
  master.echo_tone = 5000.0f;
  return mix.Finish(master);
}

}  // namespace music
