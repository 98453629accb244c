/*
 * Tests two test helpers that are active for as long as they are alive. FakeClock makes
 * plat::Millisecs return a value the test sets or advances. SeededRandom reseeds the game and
 * effect random streams. After each is destroyed, the real clock and the earlier random stream
 * must be back in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "tests/support/fake_clock.h"
#include "tests/support/seeded_random.h"

namespace {

TEST(TestSupport, FakeClockDrivesMillisecsAndGivesBackTheRealOne) {
  // Real time is read before faking; afterwards it must have moved at least the 20 ms of Delay and
  // less than a minute.
  const int realBefore = plat::Millisecs();
  {
    testsupport::FakeClock clock(1'000'000);
    EXPECT_EQ(plat::Millisecs(), 1'000'000);
    clock.Advance(16);
    EXPECT_EQ(plat::Millisecs(), 1'000'016);
    clock.Set(5);
    EXPECT_EQ(plat::Millisecs(), 5);
    plat::Delay(20);  // real sleeping does not move it
    EXPECT_EQ(plat::Millisecs(), 5);
  }
  const int realAfter = plat::Millisecs();
  EXPECT_GE(realAfter - realBefore, 20);
  EXPECT_LT(realAfter - realBefore, 60'000);
}

std::vector<int> Draw(plat::Random& r) {
  std::vector<int> v;
  for (int i = 0; i < 8; ++i) v.push_back(r.Rand(1, 1000));
  return v;
}

TEST(TestSupport, SeededRandomRepeatsAndRestores) {
  // A copy taken before seeding; afterwards the live stream and this copy must give the same
  // draws.
  plat::Random untouched = plat::GameRandom();
  std::vector<int> first, second, fx;
  {
    testsupport::SeededRandom seed(42);
    first = Draw(plat::GameRandom());
    // Drawn in the same seeded scope, yet it must differ from the game stream's draws.
    fx = Draw(plat::FxRandom());
  }
  {
    testsupport::SeededRandom seed(42);
    second = Draw(plat::GameRandom());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, fx);  // the two streams differ
  // Outside, the stream goes on as if nothing had happened.
  EXPECT_EQ(Draw(plat::GameRandom()), Draw(untouched));
}

}  // namespace
