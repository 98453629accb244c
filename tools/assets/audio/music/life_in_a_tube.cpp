// Life In A Tube: dub techno in C minor. Chord stabs echo away down a long
// tube, air hisses through its resonances, the beat stays deep and steady.
#include <cmath>

#include "drums.h"
#include "pattern.h"
#include "synth/filter.h"
#include "synth/rng.h"
#include "synths.h"
#include "tunes.h"

namespace music {

using namespace synth;

namespace {

// Air in a tube: noise through two resonances that drift `drifts` times per
// loop. The filters run round the loop twice and keep the second turn, so
// their ringing carries over the seam.
Mono TubeAir(size_t frames, int drifts) {
  Rng rng(77);
  Mono noise(frames);
  for (float& x : noise) x = rng.Bipolar();
  Svf low, high;
  OnePole pink;
  pink.Set(1200.0f);
  Mono out(frames);
  for (size_t turn = 0; turn < 2; ++turn) {
    for (size_t i = 0; i < frames; ++i) {
      const float phase = static_cast<float>(i) / frames * drifts;
      const float drift = 0.5f - 0.5f * std::cos(2.0f * kPi * (phase - std::floor(phase)));
      low.Set(220.0f + 260.0f * drift, 9.0f);
      high.Set(1300.0f + 900.0f * drift, 7.0f);
      const float x = pink.Low(noise[i]);
      out[i] = (low.Band(x) + 0.6f * high.Band(x)) * (0.4f + 0.6f * drift) * 3.0f;
    }
  }
  return out;
}

}  // namespace

Stereo LifeInATube() {
  const Song song(125, 52);
  Mixer mix(song);
  //                      phrase: 0123456789abc
  constexpr const char* kKick  = "xxxx..xxxxxxx";
  constexpr const char* kHats  = ".xxx..xxxxxx.";
  constexpr const char* kRim   = "..xx...xxxx..";
  constexpr const char* kBass  = ".xxx..xxxxxx.";
  constexpr const char* kBells = ".....x....x..";
  // Cm9 for four bars, then Fm9, Abmaj7, Gm7.
  const Notes chords[4] = {{48, 51, 55, 58, 62}, {53, 56, 60, 63, 67}, {44, 48, 51, 55, 58}, {43, 46, 50, 53, 58}};
  const float roots[4] = {36, 29, 32, 31};

  const Mono kick = Kick({120.0f, 43.0f, 0.06f, 0.5f, 0.15f, 1.5f});
  const Mono hat = Hat(0.05f, 0.2f), open = Hat(0.3f, 0.1f), rim = Clave(1500.0f);
  mix.Add(TubeAir(song.Length(), 13), 0, {0.09f, 0.0f, 0.3f});

  for (int bar = 0; bar < song.bars; ++bar) {
    const int chord = (bar / 4) % 4;
    const Notes& c = chords[chord];
    // The stab's filter breathes slowly over sixteen bars.
    const float cutoff = 700.0f + 1800.0f * (0.5f - 0.5f * std::cos(2.0f * kPi * bar / 16.0f));
    const Mono stab = Stab(c, 0.35f, cutoff);
    PlayHits(mix, song, bar, bar % 4 == 3 ? "...x..x....x..x." : "...x......x.....", stab,
             {0.35f, -0.25f, 0.35f, 0.8f, true});
    if (Part(kKick, bar) != '.') PlayHits(mix, song, bar, "x...x...x...x...", kick, {0.9f});
    if (Part(kHats, bar) != '.') {
      PlayHits(mix, song, bar, "..x...x...x...x.", open, {0.14f, 0.3f, 0.1f});
      PlayHits(mix, song, bar, "xoxoxoxoxoxoxoxo", hat, {0.1f, -0.35f}, 0.35);
    }
    if (Part(kRim, bar) != '.') PlayHits(mix, song, bar, "......x.......x.", rim, {0.12f, 0.5f, 0.3f, 0.5f});
    if (Part(kBass, bar) != '.')
      PlayMelody(mix, song, bar, Melody("0 - - - . . . . 0 - 12 - . . 7 -", roots[chord]),
                 [](float p, float h) { return SubBass(p, h); }, {0.55f, 0.0f, 0.0f, 0.0f, true});
    if (Part(kBells, bar) != '.' && bar % 2 == 0)
      mix.Add(Bell(c.back() + 12.0f, 3.0f, 2.76f), song.At(bar, 5), {0.12f, 0.6f, 0.5f, 0.8f});
  }
  Master master;
  master.reverb = {0.88f, 0.6f, 0.02f};
  master.echo_steps = 3;
  master.echo_feedback = 0.62f;
  master.echo_tone = 1800.0f;
  master.pump = 0.35f;
  return mix.Finish(master);
}

}  // namespace music
