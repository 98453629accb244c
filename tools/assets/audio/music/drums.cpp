/*
 * Synthesizes each percussion sound as one mono buffer, built by Render from a per-sample lambda.
 * Every generator first sets up its oscillators, filters and seeded noise source. The lambda then
 * captures them by reference, and Render calls it in time order, so each stateful object advances
 * one sample per call. Metal supplies the six-square-wave tone shared by Hat and Cymbal, and
 * callers render each sound once and place that buffer for every hit.
 */
#include "drums.h"

#include <cmath>

#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/oscillator.h"
#include "synth/rng.h"

namespace music {

using namespace synth;

namespace {

// Sample i is handed t = i / kRate seconds, in order from zero. The captured oscillators and
// filters rely on this order, since each call steps their state.
Mono Render(float seconds, auto&& fn) {
  Mono out(Seconds(seconds));
  for (size_t i = 0; i < out.size(); ++i) out[i] = fn(static_cast<float>(i) / kRate);
  return out;
}

// Six square waves at unrelated pitches: the classic drum-machine metal.
float Metal(Oscillator (&osc)[6]) {
  static constexpr double kHz[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  float x = 0.0f;
  // Each listed frequency is raised by a factor of 1.7, so 205.3 Hz plays at about 349 Hz;
  // dividing the sum by six scales the mix back down.
  for (int k = 0; k < 6; ++k) x += osc[k].Square(kHz[k] * 1.7);
  return x / 6.0f;
}

}  // namespace

Mono Kick(const KickTone& k) {
  Oscillator body;
  Rng rng(7);
  Svf click;
  click.Set(3000.0f, 0.7f);
  return Render(k.length, [&](float t) {
    // Pitch falls exponentially from top to bottom. With the default tone (160, 46, 0.05 s) it is
    // 160 Hz at t = 0 and about 88 Hz at t = 0.05 s.
    const float hz = k.bottom + (k.top - k.bottom) * std::exp(-t / k.sweep);
    const float x = body.Sine(hz) * Pluck(t, 0.001f, k.length);
    const float tick = click.Band(rng.Bipolar()) * Decay(t, 0.008f) * k.click;
    // Dividing by tanh(drive) keeps an input of 1 at an output of 1, so more drive hardens the
    // shape without raising the peak.
    return std::tanh((x + tick) * k.drive) / std::tanh(k.drive);
  });
}

Mono Snare(float tone_hz, float length, float brightness, uint64_t seed) {
  Oscillator a, b;
  Rng rng(seed);
  Svf noise;
  // Brightness from 0 to 1 moves the noise filter from 1800 to 6800 Hz; 0.8 gives 5800 Hz.
  noise.Set(1800.0f + 5000.0f * brightness, 0.6f);
  return Render(length, [&](float t) {
    const float body = (a.Sine(tone_hz) + 0.5f * b.Sine(tone_hz * 1.6f)) * Decay(t, 0.09f);
    const float rattle = noise.Low(rng.Bipolar()) * Pluck(t, 0.001f, length);
    return 0.5f * body + 0.8f * rattle;
  });
}

Mono Clap(float length, uint64_t seed) {
  Rng rng(seed);
  Svf band;
  band.Set(1300.0f, 1.8f);
  return Render(length, [&](float t) {
    // Three quick slaps, then the room.
    float env = Decay(t - 0.022f, length);
    for (float s : {0.0f, 0.009f, 0.016f})
      if (t >= s && t < s + 0.009f) env = std::max(env, Decay(t - s, 0.012f));
    return band.Band(rng.Bipolar()) * env * 3.0f;
  });
}

Mono Hat(float length, float brightness) {
  Oscillator osc[6];
  Svf high;
  // The high-pass cutoff runs from 6500 Hz to 9000 Hz as brightness goes from 0 to 1.
  high.Set(6500.0f + 2500.0f * brightness, 0.9f);
  return Render(length, [&](float t) { return high.High(Metal(osc)) * Pluck(t, 0.0005f, length) * 1.5f; });
}

Mono Shaker(float length, uint64_t seed) {
  Rng rng(seed);
  Svf band;
  band.Set(6500.0f, 1.2f);
  return Render(length, [&](float t) { return band.Band(rng.Bipolar()) * Pluck(t, length * 0.3f, length * 0.6f); });
}

Mono Drum(float hz, float length, float slap, uint64_t seed) {
  Oscillator skin, overtone;
  Rng rng(seed);
  Svf crack;
  crack.Set(hz * 8.0f, 2.0f);
  return Render(length, [&](float t) {
    // The skin starts 1.6 times above hz and settles with a 20 ms time constant, so a 240 Hz conga
    // begins at 384 Hz.
    const float f = hz * (1.0f + 0.6f * std::exp(-t / 0.02f));
    const float tone = skin.Sine(f) + 0.3f * overtone.Sine(f * 1.59f) * Decay(t, length * 0.3f);
    return tone * Pluck(t, 0.001f, length) + slap * crack.Band(rng.Bipolar()) * Decay(t, 0.03f) * 4.0f;
  });
}

Mono Cymbal(float length) {
  Oscillator osc[6];
  Rng rng(99);
  Svf high;
  high.Set(5500.0f, 0.7f);
  return Render(length, [&](float t) {
    return high.High(Metal(osc) + 0.4f * rng.Bipolar()) * Pluck(t, 0.002f, length);
  });
}

Mono Clave(float hz) {
  Oscillator osc;
  // The buffer is 0.12 s long, while the envelope's last argument is 0.06.
  return Render(0.12f, [&](float t) { return osc.Sine(hz) * Pluck(t, 0.0005f, 0.06f); });
}

}  // namespace music
