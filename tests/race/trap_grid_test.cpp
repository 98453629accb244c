// The buckets of mines and bombs find what a walk over them in list order
// finds: another ship's mine before any bomb, the first of each, nothing
// at or beyond the reach, nothing taken out of play.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/random.h"
#include "race/trap_grid.h"

namespace {

using Trap = TrapGrid::Trap;

constexpr double kReach = 20;

int WalkFind(const std::vector<Trap>& traps, float x, float y, int firedby) {
  int bomb = -1;
  for (size_t i = 0; i < traps.size(); ++i) {
    const Trap& t = traps[i];
    const double dx = static_cast<double>(t.x) - x, dy = static_cast<double>(t.y) - y;
    if (!t.live || dx * dx + dy * dy >= kReach * kReach) continue;
    if (t.mine && t.firedby != firedby) return static_cast<int>(i);
    if (!t.mine && bomb < 0) bomb = static_cast<int>(i);
  }
  return bomb;
}

TEST(TrapGrid, FindsWhatTheListWalkFinds) {
  struct Field {
    const char* what;
    int traps;
    float spread;  // traps lie within this of the origin
  };
  const Field fields[] = {
      {"a crowded corner", 60, 100},
      {"a race's worth along a track", 200, 7000},
      {"a few far apart", 12, 5e6f},
      {"one trap", 1, 10},
  };
  plat::Random random(18);
  const auto coordinate = [&random](float spread) { return static_cast<float>(random.RndReal(-spread, spread)); };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.what);
    std::vector<Trap> traps;
    for (int i = 0; i < f.traps; ++i) {
      Trap t;
      t.x = coordinate(f.spread);
      t.y = coordinate(f.spread);
      t.firedby = random.Rand(1, 4);
      t.mine = random.Rand(0, 3) != 0;
      t.moving = t.mine && random.Rand(0, 4) == 0;
      traps.push_back(t);
    }
    TrapGrid grid(traps);
    for (int shot = 0; shot < 4000; ++shot) {
      // Shots mostly close to a trap, some exactly at the reach or just inside it.
      const Trap& near = traps[static_cast<size_t>(random.Rand(0, f.traps - 1))];
      float x = near.x + static_cast<float>(random.RndReal(-30, 30));
      float y = near.y + static_cast<float>(random.RndReal(-30, 30));
      if (shot % 10 == 0) x = near.x + 20, y = near.y;
      if (shot % 10 == 1) x = near.x, y = near.y - 19.99f;
      if (shot % 10 == 2) x = coordinate(f.spread * 2), y = coordinate(f.spread * 2);
      const int firedby = random.Rand(1, 4);
      ASSERT_EQ(grid.Find(x, y, firedby, kReach), WalkFind(grid.Traps(), x, y, firedby))
          << "shot " << shot << " at " << x << ", " << y;
      // Play goes on: traps are set off and moving mines move.
      if (shot % 7 == 0) grid.Traps()[static_cast<size_t>(random.Rand(0, f.traps - 1))].live = false;
      if (shot % 50 == 0) {
        for (Trap& t : grid.Traps()) t.live = true;
      }
      for (Trap& t : grid.Traps()) {
        if (t.moving) t.x += 3, t.y -= 2;
      }
    }
  }
}

TEST(TrapGrid, CopesWithNoTrapsAndWithPositionsOffTheMap) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(TrapGrid({}).Find(0, 0, 1, kReach), -1);
  TrapGrid grid({{inf, 0, 2, true}, {nan, nan, 2, true}, {5, 5, 2, false}, {-1e30f, 7, 2, true}});
  EXPECT_EQ(grid.Find(0, 0, 1, kReach), 2) << "only the bomb is in reach";
  EXPECT_EQ(grid.Find(-1e30f, 0, 1, kReach), 3);
  EXPECT_EQ(grid.Find(nan, 0, 1, kReach), -1);
  EXPECT_EQ(grid.Find(1e30f, 1e30f, 1, kReach), -1);
}

}  // namespace
