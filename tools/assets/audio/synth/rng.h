#pragma once
// Deterministic random numbers for sound design: a fixed seed gives the same
// noise on every run, so regenerated files are identical.
#include <cstdint>

namespace synth {

class Rng {
public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
  }
  // [0, 1)
  float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  // [-1, 1)
  float Bipolar() { return Uniform() * 2.0f - 1.0f; }

private:
  uint64_t state_;
};

}  // namespace synth
