#pragma once
// Seedable random numbers. Two streams: gameplay (seeded per race so races
// replay the same) and cosmetic (particles, stars, fireworks), so effects
// never change the course of a race.
#include <cstdint>
#include <utility>

namespace plat {

// SplitMix64: small, fast, and the same sequence on every machine. Defined
// here so that draws with constant bounds (a particle's 1..360 degrees)
// compile to a multiplication instead of a division.
class Random {
public:
  explicit Random(uint64_t seed = 0x5eed) : state_(seed) {}
  void Seed(uint64_t seed) { state_ = seed; }
  // Whole number in [lo, hi] (bounds in either order), each equally likely.
  int Rand(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(Next() % span));
  }
  // Real number in [lo, hi).
  double RndReal(double lo, double hi) {
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * unit;
  }
  uint64_t Next() {
    uint64_t z = (state_ += kStep);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Leaves the stream where `draws` draws of any kind would have left it,
  // without making them: for effects that are not shown.
  void Skip(uint64_t draws) { state_ += draws * kStep; }

private:
  static constexpr uint64_t kStep = 0x9e3779b97f4a7c15ULL;
  uint64_t state_;
};

// The two process-wide streams.
Random& GameRandom();
Random& FxRandom();

}  // namespace plat
