#pragma once
// Envelopes as plain functions of time, so any sample can be computed alone.
#include <algorithm>
#include <cmath>

namespace synth {

// Attack, decay to sustain while held for `hold` seconds, then release.
struct Adsr {
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.2f;

  float operator()(float t, float hold) const {
    if (t < 0.0f) return 0.0f;
    const float held = Held(std::min(t, hold));
    if (t <= hold) return held;
    return held * std::exp(-(t - hold) * 5.0f / std::max(release, 1e-4f));
  }
  float Length(float hold) const { return hold + release; }

private:
  float Held(float t) const {
    if (t < attack) return t / std::max(attack, 1e-5f);
    const float d = t - attack;
    return sustain + (1.0f - sustain) * std::exp(-d * 5.0f / std::max(decay, 1e-4f));
  }
};

// Exponential fall to about -43 dB after `length` seconds.
inline float Decay(float t, float length) { return t < 0.0f ? 0.0f : std::exp(-t * 5.0f / length); }

// Fade in over `a` seconds, then a smooth exponential fall.
inline float Pluck(float t, float a, float length) {
  if (t < 0.0f) return 0.0f;
  return (t < a ? t / a : 1.0f) * Decay(t, length);
}

// Exponential glide, for pitch and filter sweeps that should sound even.
inline float Glide(float t, float length, float a, float b) {
  const float x = std::clamp(t / length, 0.0f, 1.0f);
  return a * std::pow(b / a, x);
}

}  // namespace synth
