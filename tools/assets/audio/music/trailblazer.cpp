// Trailblazer: fast synthwave in E minor. Driving octave bass, big gated
// snare and a heroic lead out in front.
#include "drums.h"
#include "pattern.h"
#include "synths.h"
#include "tunes.h"

namespace music {

using namespace synth;

Stereo Trailblazer() {
  // At 150 bpm the 60 bars match the fifteen-character plans at four bars per character.
  const Song song(150, 60);
  Mixer mix(song);
  //                       phrase: 0123456789abcde
  constexpr const char* kDrums  = "xxxxxx..xxxxxxx";
  constexpr const char* kArp    = "..xxxxx.xxxxx..";
  constexpr const char* kPad    = "....xxxx..xxxx.";
  constexpr const char* kLead   = "....xx....xxxx.";
  // Em, C, G, D: two bars each.
  const Notes chords[4] = {{52, 55, 59}, {52, 55, 60}, {50, 55, 59}, {50, 54, 57}};
  // MIDI bass roots E, C, G and D, each an octave figure base for the driving bass line.
  const float roots[4] = {40, 36, 43, 38};
  // Indexed by bar % 8, so the eight-bar lead spans four chord changes and repeats.
  const char* lead_bars[8] = {
      "7 - - - 7 - 10 - 12 - - - 10 - 7 -",   "5 - - - 3 - - - 2 - - - . . . .",
      "3 - - - 3 - 7 - 8 - - - 7 - 3 -",      "0 - - - - - - - . . 3 - 5 - 7 -",
      "10 - - - 10 - 12 - 15 - - - 14 - 12 -", "10 - - - 7 - - - 10 - - - 12 - - -",
      "14 - - - 12 - 10 - 9 - - - 10 - 12 -",  "14 - - - - - - - - - - - . . . .",
  };

  const Mono kick = Kick({140.0f, 50.0f, 0.04f, 0.35f, 0.3f, 1.8f});
  const Mono snare = Snare(190.0f, 0.35f, 0.5f, 30);
  const Mono hat = Hat(0.05f, 0.5f);
  const Mono tom_hi = Drum(160.0f, 0.3f, 0.3f, 31), tom_lo = Drum(100.0f, 0.4f, 0.3f, 32);
  const Mono crash = Cymbal(2.0f);

  for (int bar = 0; bar < song.bars; ++bar) {
    const int chord = (bar / 2) % 4;
    const Notes& c = chords[chord];
    // The engine of the tune: octave eighths, never resting.
    PlayMelody(mix, song, bar, Melody("0 - 12 - 0 - 12 - 0 - 12 - 0 - 12 -", roots[chord]),
               [](float p, float h) { return PluckBass(p, h, 0.6f); }, {0.45f});
    if (Part(kDrums, bar) != '.') {
      const bool chorus = Part(kLead, bar) != '.';
      // Lead sections get a kick on every beat; other drum bars use a sparser pattern.
      PlayHits(mix, song, bar, chorus ? "x...x...x...x..." : "x.......x.x.....", kick, {0.9f});
      // The last bar of each eight swaps the backbeat for a single snare and a tom fill; the crash
      // then marks the next eight's first bar.
      if (bar % 8 == 7) {
        PlayHits(mix, song, bar, "....x...........", snare, {0.5f, 0.0f, 0.5f});
        PlayHits(mix, song, bar, "........xx.x....", tom_hi, {0.5f, -0.4f, 0.2f});
        PlayHits(mix, song, bar, "............x.xx", tom_lo, {0.55f, 0.4f, 0.2f});
      } else {
        PlayHits(mix, song, bar, "....x.......x...", snare, {0.5f, 0.0f, 0.5f});
      }
      PlayHits(mix, song, bar, "x.x.x.x.x.x.x.x.", hat, {0.16f, 0.3f});
      if (bar % 8 == 0) mix.Add(crash, song.At(bar, 0), {0.3f, -0.3f, 0.3f});
    }
    // s % 3 cycles the triad, an octave up, and (s / 4 % 2) lifts steps 4–7 and 12–15 a further
    // octave.
    if (Part(kArp, bar) != '.')
      for (int s = 0; s < 16; ++s)
        mix.Add(SawPluck(c[s % 3] + 12.0f + (s / 4 % 2) * 12.0f, 0.2f, 0.5f), song.At(bar, s),
                {0.09f, s % 2 ? 0.5f : -0.5f, 0.15f, 0.35f});
    // Started on even bars and held 31 of the chord's 32 steps.
    if (Part(kPad, bar) != '.' && bar % 2 == 0)
      mix.Add(Supersaw(c, song.Seconds(31), 2200.0f), song.At(bar, 0), {0.22f, 0.0f, 0.4f});
    if (Part(kLead, bar) != '.')
      PlayMelody(mix, song, bar, Melody(lead_bars[bar % 8], 64.0f),
                 [](float p, float h) { return Lead(p, h, 0.8f, 1.0f); }, {0.3f, 0.1f, 0.4f, 0.35f});
  }
  // Four bars of riser start at bar 28, inside the drumless bars 24–31, and end as the drums
  // return at bar 32.
  mix.Add(Riser(song.Seconds(64), 33), song.At(28, 0), {0.2f, 0.0f, 0.3f});
  Master master;
  master.reverb = {0.8f, 0.45f, 0.02f};
  // Three sixteenths at 150 bpm is 3 × 15 / 150 = 0.3 s.
  master.echo_steps = 3;
  master.echo_feedback = 0.4f;
  return mix.Finish(master);
}

}  // namespace music
