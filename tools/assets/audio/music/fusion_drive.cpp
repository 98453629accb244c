// Fusion Drive: driving techno in F minor, an acid line that opens up and a
// breakdown that winds up into the second half.
#include <cmath>

#include "drums.h"
#include "pattern.h"
#include "synths.h"
#include "tunes.h"

namespace music {

using namespace synth;

Stereo FusionDrive() {
  const Song song(135, 56);
  Mixer mix(song);
  //                        phrase:  0123456789abcd
  constexpr const char* kKick    = "xxxxxx..xxxxxx";
  constexpr const char* kHats    = ".xxxxx..xxxxx.";
  constexpr const char* kClap    = "..xxxx..xxxxxx";
  constexpr const char* kBass    = "xxxxxx..xxxxxx";
  constexpr const char* kAcid    = "...xxxxx.xxxx.";
  constexpr const char* kStabs   = "....xxxxxx..xx";
  constexpr const char* kPad     = "......xx......";
  // Offsets in semitones from key, picked by bar % 4: with key 41, bar 2 plays 37 and bar 3 plays
  // 39.
  const float roots[4] = {0, 0, -4, -2};  // Fm, Fm, Db, Eb every bar of a phrase

  const Mono kick = Kick({170.0f, 47.0f, 0.045f, 0.42f, 0.4f, 2.0f});
  const Mono clap = Clap(0.25f, 3);
  const Mono closed = Hat(0.05f, 0.6f), open = Hat(0.22f, 0.4f);
  const Mono crash = Cymbal(1.8f);
  const float key = 41.0f;  // F2

  for (int bar = 0; bar < song.bars; ++bar) {
    const float root = key + roots[bar % 4];
    // Runs from 0 to 1 over each eight bars, so bar 3 gives 3/7.
    const float phrase_pos = (bar % 8) / 7.0f;
    if (Part(kKick, bar) != '.') PlayHits(mix, song, bar, "x...x...x...x...", kick, {0.95f, 0.0f, 0.0f});
    if (Part(kClap, bar) != '.') PlayHits(mix, song, bar, "....x.......x...", clap, {0.5f, 0.1f, 0.2f});
    if (Part(kHats, bar) != '.') {
      PlayHits(mix, song, bar, "xoxoxoxoxoxoxoxo", closed, {0.22f, 0.3f});
      PlayHits(mix, song, bar, "..x...x...x...x.", open, {0.25f, -0.2f, 0.05f});
    }
    if (Part(kBass, bar) != '.')
      PlayMelody(mix, song, bar, Melody(". 0 0 . . 0 12 . . 0 0 . . 0 10 .", root),
                 [](float p, float h) { return PluckBass(p, h, 0.35f); }, {0.6f, 0.0f, 0.0f, 0.0f, true});
    if (Part(kAcid, bar) != '.') {
      // The filter opens over eight bars, then closes again.
      const float cutoff = 250.0f + 1400.0f * std::sin(kPi * phrase_pos);
      // The acid line stays on key + 12 while the bass and stabs follow root, and step 8 is a
      // rest.
      const auto line = Melody("0 0 12 0 3 0 15 0 . 0 10 0 7 12 0 3", key + 12.0f);
      for (const Note& n : line) {
        // Steps 0, 3, 6, 9, 12 and 15 are accented at full strength, and the rest get 0.3.
        const float accent = (n.step % 3 == 0) ? 1.0f : 0.3f;
        // Each note sounds for 80% of its held length.
        mix.Add(AcidBass(n.pitch, song.Seconds(n.length) * 0.8f, cutoff, accent), song.At(bar, n.step),
                {0.3f, 0.25f, 0.05f, 0.15f});
      }
    }
    if (Part(kStabs, bar) != '.')
      PlayHits(mix, song, bar, "...x.....x....x.", Stab({root + 24, root + 27, root + 31, root + 34}, 0.25f, 2500.0f),
               {0.3f, -0.3f, 0.2f, 0.45f, true});
    if (Part(kPad, bar) != '.' && bar % 4 == 0)
      mix.Add(Pad({root + 12, root + 15, root + 19, root + 22}, song.Seconds(60), {1.5f, 2.0f, 1200.0f, 14.0f}),
              song.At(bar, 0), {0.4f, 0.0f, 0.5f});
    // A crash lands on bars 0, 16, 32 and 48, but is skipped where the kick is off.
    if (bar % 16 == 0 && Part(kKick, bar) != '.') mix.Add(crash, song.At(bar, 0), {0.3f, 0.2f, 0.3f});
  }
  // Wind up out of the breakdown.
  mix.Add(Riser(song.Seconds(64), 41), song.At(28, 0), {0.25f, 0.0f, 0.3f});

  Master master;
  master.reverb = {0.75f, 0.5f, 0.015f};
  master.echo_steps = 3;
  master.echo_feedback = 0.45f;
  master.pump = 0.55f;
  return mix.Finish(master);
}

}  // namespace music
