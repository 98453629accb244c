#pragma once
// Seeds the game's two random streams for the life of the object, so a test
// sees the same numbers on every run; their previous state comes back after.
#include <cstdint>

#include "platform/random.h"

namespace testsupport {

class SeededRandom {
public:
  explicit SeededRandom(uint64_t gameSeed = 1, uint64_t fxSeed = 2);
  ~SeededRandom();
  SeededRandom(const SeededRandom&) = delete;
  SeededRandom& operator=(const SeededRandom&) = delete;

private:
  plat::Random savedGame_;
  plat::Random savedFx_;
};

}  // namespace testsupport
