// The map of what is near may say "maybe" too often, never "nothing" when
// something is within reach.
#include "race/reach_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

struct Mark {
  double x, y, reach;
  uint8_t flag;
};

TEST(ReachMap, NeverMissesWhatIsWithinReach) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> coord(-100, 2100);
  ReachMap map(2000, 1500, 64);
  std::vector<Mark> marks;
  for (int i = 0; i < 60; ++i) {
    // Some right on square edges, some off the map.
    const double x = i % 5 == 0 ? 64.0 * (i % 31) : coord(rng), y = i % 7 == 0 ? 64.0 * (i % 23) : coord(rng);
    marks.push_back({x, y, i % 2 == 0 ? 20.0 : 32.0, static_cast<uint8_t>(i % 3 == 0 ? 1 : 2)});
    map.Mark(x, y, marks.back().reach, marks.back().flag);
  }
  int clear = 0;
  std::uniform_real_distribution<double> near(-33, 33);
  for (int q = 0; q < 40000; ++q) {
    // Half the points close by a mark.
    const Mark& m = marks[static_cast<size_t>(q) % marks.size()];
    const double x = q % 2 == 0 ? m.x + near(rng) : coord(rng), y = q % 2 == 0 ? m.y + near(rng) : coord(rng);
    uint8_t want = 0;
    for (const Mark& k : marks)
      if (std::hypot(k.x - x, k.y - y) < k.reach) want |= k.flag;
    const uint8_t got = map.At(x, y);
    ASSERT_EQ(got & want, want) << "at " << x << "," << y;
    clear += got == 0;
  }
  EXPECT_GT(clear, 10000) << "most of the open map must be clear";
  EXPECT_EQ(map.At(-1, 10), 0xff) << "off the map nothing is ruled out";
  EXPECT_EQ(map.At(10, 1600), 0xff);
  EXPECT_EQ(map.At(std::nan(""), 10), 0xff);
}

TEST(ReachMap, AThingWithNoPlaceIsNearEverywhere) {
  ReachMap map(1000, 1000, 64);
  EXPECT_EQ(map.At(500, 500), 0);
  map.Mark(std::nan(""), 100, 20, 2);
  EXPECT_EQ(map.At(500, 500), 2);
  EXPECT_EQ(map.At(10, 900), 2);
}

}  // namespace
