/*
 * Copies both random streams' state when built, seeds them, and assigns the copies back when
 * destroyed, so nested objects restore in reverse order.
 */
#include "tests/support/seeded_random.h"

namespace testsupport {

SeededRandom::SeededRandom(uint64_t gameSeed, uint64_t fxSeed)
    : savedGame_(plat::GameRandom()), savedFx_(plat::FxRandom()) {
  plat::GameRandom().Seed(gameSeed);
  plat::FxRandom().Seed(fxSeed);
}

SeededRandom::~SeededRandom() {
  plat::GameRandom() = savedGame_;
  plat::FxRandom() = savedFx_;
}

}  // namespace testsupport
