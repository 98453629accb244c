#pragma once
// Band-limited oscillators driven by a running phase (in cycles), so the
// frequency may change every sample for sweeps and vibrato.
#include <cmath>

#include "buffer.h"

namespace synth {

class Oscillator {
public:
  explicit Oscillator(double phase = 0.0) : phase_(phase) {}

  float Sine(double hz) { return std::sin(2.0f * kPi * static_cast<float>(Advance(hz))); }
  float Saw(double hz) {
    const double p = Advance(hz);
    return static_cast<float>(2.0 * p - 1.0 - Blep(p, hz / kRate));
  }
  float Square(double hz, double width = 0.5) {
    const double p = Advance(hz);
    const double dt = hz / kRate;
    double q = p - width;
    if (q < 0.0) q += 1.0;
    return static_cast<float>((p < width ? 1.0 : -1.0) + Blep(p, dt) - Blep(q, dt));
  }
  float Triangle(double hz) {
    const double p = Advance(hz);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
  }

private:
  // Returns the phase before stepping, in [0, 1).
  double Advance(double hz) {
    const double p = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return p;
  }
  // Polynomial correction that removes most aliasing at a step.
  static double Blep(double p, double dt) {
    if (dt <= 0.0) return 0.0;
    if (p < dt) {
      const double t = p / dt;
      return t + t - t * t - 1.0;
    }
    if (p > 1.0 - dt) {
      const double t = (p - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }

  double phase_;
};

inline double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace synth
