// Explosions and collisions.
#include <cmath>

#include "effects.h"
#include "shaping.h"
#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/oscillator.h"
#include "synth/rng.h"

namespace sfx {

using namespace synth;

// weight 0..1 makes the blast deeper, longer and more crackly.
Mono Explosion(float seconds, float weight, uint64_t seed) {
  // One frame longer than Render's buffer, so noise[i] stays in range for every frame it renders.
  const Mono noise = Noise(Seconds(seconds) + 1, seed);
  // A second stream from a derived seed keeps the pops independent of the noise yet repeatable per
  // seed.
  Rng pops(seed * 7 + 1);
  Oscillator sub;
  Svf body, crackle;
  OnePole rumble;
  // Heavier blasts rumble lower: weight 1 gives 90 Hz, weight 0.1 gives 198 Hz.
  rumble.Set(90.0f + 120.0f * (1.0f - weight));
  crackle.Set(2500.0f, 1.5f);
  // Heavier blasts start darker: weight 0.5 gives 3750 Hz, gliding down to 150 Hz.
  const float top = 5000.0f - 2500.0f * weight;
  return Render(seconds, [&](size_t i, float t) {
    body.Set(Glide(t, seconds * 0.7f, top, 150.0f), 0.9f);
    const float blast = body.Low(noise[i]) * Pluck(t, 0.003f, seconds * 0.55f);
    // Scaled by weight, so a light blast carries almost no deep rumble.
    const float deep = rumble.Low(noise[i]) * 6.0f * Pluck(t, 0.02f, seconds * 0.9f) * weight;
    const float thump = sub.Sine(Glide(t, 0.25f, 110.0f, 32.0f)) * Decay(t, 0.35f + 0.4f * weight);
    // Sparse debris pops, thinning out as the blast fades.
    const float chance = 0.004f * weight * Decay(t, seconds * 0.6f);
    // At weight 1 and the start, about 0.4% of samples fire a pop; weight 0 never does.
    const float pop = pops.Uniform() < chance ? pops.Bipolar() * 8.0f : 0.0f;
    return 1.1f * blast + deep + 0.9f * thump + crackle.Band(pop);
  });
}

Mono CrashShip() {
  // Inharmonic partials of a struck metal plate.
  const float modes[] = {1.0f, 2.32f, 3.76f, 5.1f, 7.3f};
  Oscillator partial[5], thud;
  Svf scrape;
  scrape.Set(2200.0f, 1.2f);
  const Mono noise = Noise(Seconds(0.7), 21);
  return Render(0.65f, [&](size_t i, float t) {
    float ring = 0.0f;
    for (int k = 0; k < 5; ++k)
      ring += partial[k].Sine(290.0f * modes[k]) * Decay(t, 0.45f / (1.0f + 0.6f * k)) / (1.0f + 0.5f * k);
    const float hit = thud.Sine(Glide(t, 0.08f, 180.0f, 70.0f)) * Decay(t, 0.12f);
    return 0.45f * ring + hit + scrape.Band(noise[i]) * Decay(t, 0.06f) * 1.5f;
  });
}

Mono CrashWall() {
  Oscillator thud, grind;
  Svf dull;
  dull.Set(900.0f, 0.8f);
  const Mono noise = Noise(Seconds(0.6), 22);
  return Render(0.5f, [&](size_t i, float t) {
    const float hit = thud.Sine(Glide(t, 0.1f, 120.0f, 45.0f)) * Decay(t, 0.18f);
    // The scrape rattles as the hull drags along the barrier.
    const float rattle = 0.6f + 0.4f * grind.Square(33.0, 0.5);
    return 1.2f * hit + dull.Low(noise[i]) * rattle * Pluck(t, 0.002f, 0.3f) * 1.6f;
  });
}

}  // namespace sfx
