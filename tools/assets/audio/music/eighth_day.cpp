// 8th Day: uplifting trance in A minor. Gated supersaw chords and a soaring
// lead after a breakdown of pads: the day after creation, bright and wide.
#include "drums.h"
#include "pattern.h"
#include "synths.h"
#include "tunes.h"

namespace music {

using namespace synth;

Stereo EighthDay() {
  const Song song(140, 56);
  Mixer mix(song);
  //                       phrase: 0123456789abcd
  constexpr const char* kKick   = "xxxx...xxxxxxx";
  constexpr const char* kHats   = ".xxx...xxxxxx.";
  constexpr const char* kClap   = "..xx...xxxxxxx";
  constexpr const char* kArp    = "..xxxx.xxxxxx.";
  constexpr const char* kPad    = "....xxx.......";
  constexpr const char* kSaws   = ".......xxxx.xx";
  constexpr const char* kLead   = ".....x.xx..xx.";
  constexpr const char* kRoll   = "......x.......";
  // Am, F, C, G: two bars each.
  const Notes chords[4] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
  const float roots[4] = {33, 29, 36, 31};
  const char* lead_bars[8] = {
      "12 - - 15 - - 14 - 12 - - 10 - - 7 -",  "- - - - 7 - 8 - 10 - 12 - 10 - 8 -",
      "8 - - 12 - - 10 - 8 - - 7 - - 5 -",     "- - - - 3 - 5 - 7 - 8 - 7 - 5 -",
      "7 - - 10 - - 12 - 15 - - 14 - - 12 -",  "- - - - 10 - 12 - 14 - 15 - 14 - 12 -",
      "14 - - 12 - - 10 - 14 - - 15 - - 17 -", "- - - - - - - - 14 - 12 - 10 - 7 -",
  };

  const Mono kick = Kick({165.0f, 48.0f, 0.04f, 0.38f, 0.35f, 2.2f});
  const Mono clap = Clap(0.3f, 10), snare = Snare(210.0f, 0.15f, 0.6f, 11);
  const Mono closed = Hat(0.04f, 0.7f), open = Hat(0.18f, 0.6f);
  const Mono crash = Cymbal(2.0f);
  const PadTone pad{2.0f, 2.5f, 2600.0f, 18.0f, false, 0.0f};

  for (int bar = 0; bar < song.bars; ++bar) {
    // Chords change every two bars, so the four-chord cycle takes eight bars, the same length as
    // lead_bars.
    const int chord = (bar / 2) % 4;
    const Notes& c = chords[chord];
    if (Part(kKick, bar) != '.') {
      PlayHits(mix, song, bar, "x...x...x...x...", kick, {0.95f});
      // A held note would keep ringing under the pump, so the bass is short off-beats.
      PlayHits(mix, song, bar, "..x...x...x...x.", PluckBass(roots[chord] + 12.0f, song.Seconds(1.5), 0.4f),
               {0.55f, 0.0f, 0.0f, 0.0f, true});
      // Bars 0, 8, 16 and so on get a crash, but only where the kick is playing.
      if (bar % 8 == 0) mix.Add(crash, song.At(bar, 0), {0.3f, -0.2f, 0.3f});
    }
    if (Part(kHats, bar) != '.') {
      PlayHits(mix, song, bar, "..x...x...x...x.", open, {0.22f, 0.25f, 0.05f});
      PlayHits(mix, song, bar, "xx.xxx.xxx.xxx.x", closed, {0.12f, -0.3f});
    }
    if (Part(kClap, bar) != '.') PlayHits(mix, song, bar, "....x.......x...", clap, {0.45f, 0.0f, 0.25f});
    if (Part(kRoll, bar) != '.') {
      // Snare roll doubling its pace into the drop.
      const int phase = bar % 4;
      const char* rolls[4] = {"x...x...x...x...", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx"};
      PlayHits(mix, song, bar, rolls[phase], snare, {0.15f + 0.08f * phase, 0.1f, 0.3f});
      if (phase == 0) mix.Add(Riser(song.Seconds(64), 12), song.At(bar, 0), {0.25f, 0.0f, 0.3f});
    }
    if (Part(kArp, bar) != '.') {
      // Indices 0 to 2 fit the three-note chords, and the eight-step figure repeats twice per bar.
      const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      for (int s = 0; s < 16; ++s)
        mix.Add(SawPluck(c[order[s % 8]] + (s % 8 > 3 ? 12.0f : 0.0f), 0.25f, 0.5f), song.At(bar, s),
                {0.12f, (s % 2 ? 0.5f : -0.5f), 0.2f, 0.3f, true});
    }
    if (Part(kPad, bar) != '.' && bar % 2 == 0)
      mix.Add(Pad({c[0] - 12.0f, c[0], c[1], c[2]}, song.Seconds(30), pad), song.At(bar, 0), {0.5f, 0.0f, 0.6f});
    if (Part(kSaws, bar) != '.') {
      // One stab per bar, built from the bar's chord plus its octave and reused for every hit of
      // the rhythm.
      const Stereo stab = Supersaw({c[0], c[1], c[2], c[0] + 12.0f}, song.Seconds(1.5), 5000.0f);
      for (const Hit& h : Hits("x.xx.xx.x.xx.xxx")) mix.Add(stab, song.At(bar, h.step), {0.3f, 0.0f, 0.3f, 0.1f, true});
    }
    if (Part(kLead, bar) != '.') {
      // Lead bars without the kick play softer: gain 0.2 instead of 0.28, and 0.3 instead of 0.7
      // for Lead's third argument.
      const bool soft = Part(kKick, bar) == '.';
      // bar % 8 picks the one-bar line, which lines each line up with its chord, since both cycle
      // every eight bars.
      PlayMelody(mix, song, bar, Melody(lead_bars[bar % 8], 69.0f),
                 [soft](float p, float h) { return Lead(p, h, soft ? 0.3f : 0.7f, 0.8f); },
                 {soft ? 0.2f : 0.28f, 0.1f, 0.45f, 0.35f});
    }
  }
  Master master;
  master.reverb = {0.85f, 0.4f, 0.02f};
  master.echo_steps = 3;
  master.echo_feedback = 0.4f;
  master.pump = 0.5f;
  return mix.Finish(master);
}

}  // namespace music
