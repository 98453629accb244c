// Weapon sounds: short, bright and distinct, as several play at once in a race.
#include <cmath>

#include "effects.h"
#include "shaping.h"
#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/oscillator.h"

namespace sfx {

using namespace synth;

// A 0.3-width square plus a sine an octave below, low-passed at 5 kHz. The pitch falls 1800→240 Hz
// over 0.2 s, passing about 657 Hz at 0.1 s, and a 45 ms echo is added afterwards.
Mono Laser() {
  Oscillator a, b;
  Svf tone;
  tone.Set(5000.0f, 0.8f);
  Mono out = Render(0.32f, [&](size_t, float t) {
    const float hz = Glide(t, 0.2f, 1800.0f, 240.0f);
    const float x = 0.6f * a.Square(hz, 0.3) + 0.4f * b.Sine(hz * 0.5f);
    return tone.Low(x) * Pluck(t, 0.002f, 0.22f);
  });
  Echo(out, 0.045f, 0.3f, 0.35f);
  return out;
}

Mono Plasma() {
  Oscillator carrier, mod, wobble;
  Svf fizz;
  // The noise is given 0.6 s for a 0.55 s sound, and it is indexed by frame.
  const Mono noise = Noise(Seconds(0.6), 11);
  return Render(0.55f, [&](size_t i, float t) {
    const float hz = Glide(t, 0.4f, 320.0f, 80.0f);
    const float index = 3.0f * Decay(t, 0.35f);
    // The modulator runs at 1.5× the carrier. The decaying index makes the tone start bright and
    // settle toward a plain sine.
    const float fm = carrier.Sine(hz + index * hz * mod.Sine(hz * 1.5f));
    // The cutoff is reset every sample to sweep 4000→500 Hz. Set changes only coefficients, so
    // filter state carries over.
    fizz.Set(Glide(t, 0.4f, 4000.0f, 500.0f), 2.0f);
    // A 28 Hz tremolo between 0.5 and 1.0 gives the bubbling.
    const float bubbles = 0.75f + 0.25f * wobble.Sine(28.0);
    return (0.7f * fm + 0.9f * fizz.Band(noise[i])) * bubbles * Pluck(t, 0.004f, 0.4f);
  });
}

Mono Mine() {
  Oscillator thump, beep;
  Svf clank;
  clank.Set(2500.0f, 6.0f);
  const Mono noise = Noise(Seconds(0.5), 12);
  return Render(0.48f, [&](size_t i, float t) {
    const float drop = thump.Sine(Glide(t, 0.1f, 160.0f, 55.0f)) * Decay(t, 0.15f);
    const float click = clank.Band(noise[i]) * Decay(t, 0.04f);
    // Two arming beeps after the drop.
    const bool on = (t > 0.16f && t < 0.21f) || (t > 0.29f && t < 0.34f);
    // The beep oscillator only advances while on, so the second beep resumes its phase where the
    // first stopped.
    const float blip = on ? beep.Square(1320.0, 0.5) * 0.3f : 0.0f;
    return drop + 3.0f * click + blip;
  });
}

Mono Missile() {
  Oscillator rumble;
  Svf hiss, body;
  body.Set(260.0f, 0.7f);
  const Mono noise = Noise(Seconds(1.2), 13);
  return Render(1.1f, [&](size_t i, float t) {
    const float pop = body.Low(noise[i]) * Decay(t, 0.08f) * 2.0f;
    hiss.Set(Glide(t, 0.6f, 700.0f, 3200.0f), 1.2f);
    // Burn fades in linearly over 0.15 s under a 1 s decay, while its band sweeps up 700→3200 Hz.
    const float burn = hiss.Band(noise[i]) * std::min(t / 0.15f, 1.0f) * Decay(t, 1.0f);
    const float low = rumble.Saw(Glide(t, 0.8f, 70.0f, 120.0f)) * 0.25f * Decay(t, 0.8f);
    return pop + 1.2f * burn + low;
  });
}

Mono Cannon() {
  Oscillator thump;
  Svf crack;
  crack.Set(1800.0f, 0.7f);
  const Mono noise = Noise(Seconds(0.3), 14);
  return Render(0.26f, [&](size_t i, float t) {
    const float boom = thump.Sine(Glide(t, 0.08f, 140.0f, 48.0f)) * Decay(t, 0.16f);
    const float blast = crack.Low(noise[i]) * Decay(t, 0.07f);
    return boom + 1.4f * blast;
  });
}

Mono Bomb() {
  Oscillator thud, fuse;
  const float modes[] = {1.0f, 2.76f, 5.4f};
  Oscillator bell[3];
  return Render(0.75f, [&](size_t, float t) {
    const float low = thud.Sine(Glide(t, 0.2f, 95.0f, 38.0f)) * Decay(t, 0.35f);
    float clang = 0.0f;
    // Bell partials at 230, 634.8 and 1242 Hz, each quieter by 1/(k+1) and decaying over 0.3, 0.15
    // and 0.1 s.
    for (int k = 0; k < 3; ++k) clang += bell[k].Sine(230.0f * modes[k]) * Decay(t, 0.3f / (k + 1)) / (k + 1);
    // A fuse that ticks three times.
    const float beat = std::fmod(t, 0.16f);
    // Decay restarts at each 0.16 s boundary after 0.25 s, at 0.32, 0.48 and 0.64 s. That makes
    // three ticks within 0.75 s, since the remnant at 0.25 s is negligible.
    const float tick = t > 0.25f ? fuse.Square(900.0, 0.5) * Decay(beat, 0.03f) * 0.35f : 0.0f;
    return low + 0.5f * clang + tick;
  });
}

Mono Ricochet() {
  Oscillator whistle, vib;
  Svf click;
  click.Set(3000.0f, 1.0f);
  const Mono noise = Noise(Seconds(0.4), 15);
  return Render(0.38f, [&](size_t i, float t) {
    // The pitch falls 2900→1150 Hz with ±3% vibrato at 38 Hz.
    const float hz = Glide(t, 0.3f, 2900.0f, 1150.0f) * (1.0f + 0.03f * vib.Sine(38.0));
    return whistle.Sine(hz) * Pluck(t, 0.003f, 0.3f) * 0.8f + click.Band(noise[i]) * Decay(t, 0.02f);
  });
}

Mono Shield() {
  Oscillator voices[3], shimmer;
  const float detune[] = {1.0f, 1.006f, 0.994f};
  Svf tone;
  return Render(0.95f, [&](size_t, float t) {
    const float hz = Glide(t, 0.5f, 220.0f, 440.0f);
    float x = 0.0f;
    // Three saws detuned by ±0.6% beat slowly against each other.
    for (int k = 0; k < 3; ++k) x += voices[k].Saw(hz * detune[k]);
    tone.Set(Glide(t, 0.5f, 300.0f, 5000.0f), 2.5f);
    const float trem = 0.8f + 0.2f * shimmer.Sine(14.0);
    // Held for 0.6 s with a 0.25 s release, the envelope ends at 0.85 s, inside the 0.95 s render.
    return tone.Low(x) * trem * Adsr{0.12f, 0.3f, 0.6f, 0.25f}(t, 0.6f) * 0.5f;
  });
}

}  // namespace sfx
