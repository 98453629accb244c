#pragma once
// Seedable random numbers. Two streams: gameplay (seeded per race so races
// replay the same) and cosmetic (particles, stars, fireworks), so effects
// never change the course of a race.
#include <cstdint>

namespace plat {

class Random {
public:
  explicit Random(uint64_t seed = 0x5eed);
  void Seed(uint64_t seed);
  // Whole number in [lo, hi] (bounds in either order), each equally likely.
  int Rand(int lo, int hi);
  // Real number in [lo, hi).
  double RndReal(double lo, double hi);
  uint64_t Next();

private:
  uint64_t state_;
};

// The two process-wide streams.
Random& GameRandom();
Random& FxRandom();

}  // namespace plat
