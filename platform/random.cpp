#include "platform/random.h"

#include <utility>

namespace plat {

// SplitMix64: small, fast, and the same sequence on every machine.
Random::Random(uint64_t seed) : state_(seed) {}

void Random::Seed(uint64_t seed) { state_ = seed; }

uint64_t Random::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int Random::Rand(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  return static_cast<int>(lo + static_cast<int64_t>(Next() % span));
}

double Random::RndReal(double lo, double hi) {
  const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * unit;
}

Random& GameRandom() {
  static Random random(0x9a3e);
  return random;
}

Random& FxRandom() {
  static Random random(0xf00d);
  return random;
}

}  // namespace plat
