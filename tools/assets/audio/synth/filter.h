#pragma once
// Filters: a state-variable filter (low, band and high pass from one state,
// stable under fast cutoff sweeps) and one-pole smoothing filters.
#include <algorithm>
#include <cmath>

#include "buffer.h"

namespace synth {

class Svf {
public:
  struct Out { float low, band, high; };

  void Set(float cutoff, float q) {
    const float fc = std::clamp(cutoff, 10.0f, kRate * 0.45f);
    g_ = std::tan(kPi * fc / kRate);
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }
  Out Process(float x) {
    const float v3 = x - s2_;
    const float v1 = a1_ * s1_ + a2_ * v3;
    const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2.0f * v1 - s1_;
    s2_ = 2.0f * v2 - s2_;
    // Band pass scaled to unity gain at the centre, whatever the resonance.
    return {v2, k_ * v1, x - k_ * v1 - v2};
  }
  float Low(float x) { return Process(x).low; }
  float Band(float x) { return Process(x).band; }
  float High(float x) { return Process(x).high; }

private:
  float g_ = 0.0f, k_ = 1.0f, a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f;
  float s1_ = 0.0f, s2_ = 0.0f;
};

class OnePole {
public:
  void Set(float cutoff) { a_ = 1.0f - std::exp(-2.0f * kPi * std::max(cutoff, 1.0f) / kRate); }
  float Low(float x) { return y_ += a_ * (x - y_); }
  float High(float x) { return x - Low(x); }

private:
  float a_ = 1.0f, y_ = 0.0f;
};

}  // namespace synth
