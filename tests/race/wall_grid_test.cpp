// The walls sorted into cells give the same first wall as going through
// every wall, on a stock track and on walls made to cross each other.
#include <gtest/gtest.h>

#include <span>

#include "platform/carried.h"
#include "platform/random.h"
#include "race/wall_grid.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track/track_name.h"

namespace {

void ExpectSameFirstWall(const TWayPointList& walls, plat::Random& random, int moves) {
  const WallGrid grid(walls);
  int crossings = 0;
  for (int i = 0; i < moves; ++i) {
    // Mostly short moves like a shot's, some long, some far off the track.
    const float x1 = static_cast<float>(random.RndReal(-500, 8200));
    const float y1 = static_cast<float>(random.RndReal(-500, 6600));
    const float reach = i % 10 == 0 ? 1200.0f : 20.0f;
    const float x2 = x1 + static_cast<float>(random.RndReal(-reach, reach));
    const float y2 = y1 + static_cast<float>(random.RndReal(-reach, reach));
    const WallCrossing every = FirstWallCrossed(walls, x1, y1, x2, y2);
    const WallCrossing cells = grid.FirstCrossed(x1, y1, x2, y2);
    ASSERT_EQ(every.p, cells.p) << "move " << x1 << "," << y1 << " -> " << x2 << "," << y2;
    ASSERT_EQ(every.q, cells.q);
    if (every.p) ++crossings;
  }
  EXPECT_GT(crossings, moves / 100) << "the moves must cross walls often enough to tell";
}

TEST(WallGrid, FindsTheSameFirstWallAsGoingThroughThemAll) {
  plat::Random random(7);
  TTrack track;
  const auto bytes = plat::CarriedFile(CarriedTrackName("Lazcon"));
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(ReadTrackFile(std::span<const uint8_t>(bytes->data(), bytes->size()), track));
  ASSERT_GT(track.l_wallpoints.size(), 100u);
  ExpectSameFirstWall(track.l_wallpoints, random, 200000);

  // Long walls zigzagging across each other and off the grid: a move often
  // crosses several, and the one first in the list must win.
  TWayPointList zigzag;
  for (int wall = 0; wall < 6; ++wall) {
    for (int i = 0; i < 12; ++i) {
      zigzag.push_back(std::make_shared<TWayPoint>(
          TWayPoint{i, random.Rand(-1000, 8500), random.Rand(-1000, 7000)}));
    }
  }
  ExpectSameFirstWall(zigzag, random, 200000);
}

}  // namespace
