// The buckets must give exactly what a walk over the whole list gives:
// checked against that walk on random lines and walls, ties included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "track/line_intersect.h"
#include "track/track.h"

namespace {

TWayPointList RandomPoints(std::mt19937& rng, int count, int span, bool newWalls) {
  std::uniform_int_distribution<int> coord(0, span);
  std::uniform_int_distribution<int> step(-150, 150);
  TWayPointList list;
  int x = coord(rng), y = coord(rng);
  for (int i = 0; i < count; ++i) {
    auto p = std::make_shared<TWayPoint>();
    // Mostly short hops like a real line, now and then a jump or a repeat
    // (equal distances must go to the first point in the list).
    const int kind = static_cast<int>(rng() % 10);
    if (kind == 0) {
      x = coord(rng);
      y = coord(rng);
    } else if (kind > 1) {
      x = std::clamp(x + step(rng), 0, span);
      y = std::clamp(y + step(rng), 0, span);
    }
    p->x = x;
    p->y = y;
    p->id = newWalls && rng() % 7 == 0 ? 0 : i + 1;
    list.push_back(p);
  }
  return list;
}

// The first wall in list order that the move crosses, or -1.
int FirstWallCrossedByWalk(const TWayPointList& walls, double ox, double oy, double x, double y) {
  for (size_t i = 1; i < walls.size(); ++i) {
    const TWayPoint& w = *walls[i];
    const TWayPoint& p = *walls[i - 1];
    if (w.id <= 0) continue;
    const TInterceptPoint hit = LineIntersect(static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(x),
                                              static_cast<float>(y), static_cast<float>(w.x), static_cast<float>(w.y),
                                              static_cast<float>(p.x), static_cast<float>(p.y));
    if (hit.intercept == 1) return static_cast<int>(i);
  }
  return -1;
}

int FirstWallCrossedByGrid(const TTrack& track, double ox, double oy, double x, double y) {
  int found = -1;
  const TWayPointList& walls = track.l_wallpoints;
  track.WallGrid().ForEachSegment(std::min(ox, x) - 1, std::min(oy, y) - 1, std::max(ox, x) + 1,
                                  std::max(oy, y) + 1, [&](int i) {
                                    const TWayPoint& w = *walls[static_cast<size_t>(i)];
                                    const TWayPoint& p = *walls[static_cast<size_t>(i) - 1];
                                    const TInterceptPoint hit = LineIntersect(
                                        static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(x),
                                        static_cast<float>(y), static_cast<float>(w.x), static_cast<float>(w.y),
                                        static_cast<float>(p.x), static_cast<float>(p.y));
                                    if (hit.intercept != 1) return false;
                                    found = i;
                                    return true;
                                  });
  return found;
}

}  // namespace

TEST(TrackGrid, NearestOnRacingLineIsTheWholeListsAnswer) {
  std::mt19937 rng(7);
  TTrack track;
  for (int line = 0; line < kRacingLines; ++line) track.l_waypoints[static_cast<size_t>(line)] = RandomPoints(rng, 40 + 30 * line, 3000, false);
  // Queries inside the lines' area and well outside it.
  std::uniform_int_distribution<int> coord(-800, 3800);
  for (int q = 0; q < 20000; ++q) {
    const int line = q % kRacingLines;
    const int x = coord(rng), y = coord(rng);
    const TWayPointPtr want = TTrack::GetNearestWaypoint(x, y, track.l_waypoints[static_cast<size_t>(line)]);
    ASSERT_EQ(track.NearestOnRacingLine(line, x, y), want) << "line " << line << " at " << x << "," << y;
  }
  EXPECT_EQ(track.NearestOnRacingLine(-1, 0, 0), nullptr);
  EXPECT_EQ(track.NearestOnRacingLine(kRacingLines, 0, 0), nullptr);
}

TEST(TrackGrid, FirstWallCrossedIsTheWholeListsAnswer) {
  std::mt19937 rng(11);
  TTrack track;
  track.l_wallpoints = RandomPoints(rng, 400, 3000, true);
  std::uniform_real_distribution<double> coord(-200, 3200), hop(-40, 40), far(-900, 900);
  int crossings = 0;
  for (int q = 0; q < 20000; ++q) {
    const double ox = coord(rng), oy = coord(rng);
    // Ship-sized steps, and now and then a throw across many buckets.
    const bool thrown = q % 50 == 0;
    const double x = ox + (thrown ? far(rng) : hop(rng)), y = oy + (thrown ? far(rng) : hop(rng));
    const int want = FirstWallCrossedByWalk(track.l_wallpoints, ox, oy, x, y);
    crossings += want >= 0;
    ASSERT_EQ(FirstWallCrossedByGrid(track, ox, oy, x, y), want) << ox << "," << oy << " -> " << x << "," << y;
  }
  EXPECT_GT(crossings, 500) << "the moves must meet walls often enough to test anything";
}

// The clearance never says a place is further from the walls than it is,
// and says so of most of the open ground.
TEST(TrackGrid, ClearanceNeverOverstatesTheDistanceToAWall) {
  std::mt19937 rng(5);
  TTrack track;
  track.l_wallpoints = RandomPoints(rng, 300, 3000, true);
  const TWayPointList& walls = track.l_wallpoints;
  const TWallGrid& grid = track.WallGrid();
  std::uniform_real_distribution<double> coord(-300, 3300);
  int open = 0;
  for (int q = 0; q < 20000; ++q) {
    const double x = coord(rng), y = coord(rng);
    const int clearance = grid.Clearance(x, y);
    ASSERT_GE(clearance, 0);
    ASSERT_LE(clearance, TWallGrid::kClearanceReach);
    double nearest = 1e9;
    for (size_t i = 1; i < walls.size(); ++i) {
      if (walls[i]->id <= 0) continue;
      const double ax = walls[i - 1]->x, ay = walls[i - 1]->y, vx = walls[i]->x - ax, vy = walls[i]->y - ay;
      const double length2 = vx * vx + vy * vy;
      const double t = length2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / length2, 0.0, 1.0) : 0.0;
      nearest = std::min(nearest, std::hypot(x - ax - t * vx, y - ay - t * vy));
    }
    ASSERT_LE(clearance, nearest) << "at " << x << "," << y;
    open += clearance >= TWallGrid::kClearanceReach && nearest < 200;
  }
  EXPECT_GT(open, 500) << "open ground near the walls must count as clear";
  EXPECT_EQ(grid.Clearance(-1000, 100), 0) << "beyond the walls' area";
  EXPECT_EQ(grid.Clearance(std::nan(""), 100), 0);
}

TEST(TrackGrid, FollowsTheListWhenItIsReplacedOrChanges) {
  TTrack track;
  auto point = [](int id, int x, int y) {
    auto p = std::make_shared<TWayPoint>();
    p->id = id;
    p->x = x;
    p->y = y;
    return p;
  };
  TWayPointList& line = track.l_waypoints[2];
  line = {point(1, 0, 0), point(2, 1000, 0)};
  EXPECT_EQ(track.NearestOnRacingLine(2, 900, 0)->id, 2);
  line.push_back(point(3, 950, 10));
  EXPECT_EQ(track.NearestOnRacingLine(2, 940, 10)->id, 3);
  line = {point(7, 5000, 5000)};
  EXPECT_EQ(track.NearestOnRacingLine(2, 940, 10)->id, 7);
  line.clear();
  EXPECT_EQ(track.NearestOnRacingLine(2, 940, 10), nullptr);

  track.l_wallpoints = {point(0, 0, 100), point(1, 1000, 100)};
  EXPECT_EQ(FirstWallCrossedByGrid(track, 500, 50, 500, 150), 1);
  track.l_wallpoints = {point(0, 0, 100), point(0, 1000, 100)};  // two wall starts: no segment
  EXPECT_EQ(FirstWallCrossedByGrid(track, 500, 50, 500, 150), -1);
  // A point removed and another added: the list's length and its memory may
  // be the same again, the grid must still see the new point.
  track.l_wallpoints.pop_back();
  track.l_wallpoints.push_back(point(1, 1000, 300));
  EXPECT_EQ(FirstWallCrossedByGrid(track, 500, 50, 500, 150), -1);
  EXPECT_EQ(FirstWallCrossedByGrid(track, 500, 150, 500, 250), 1);
  // Points moved in place are seen once the buckets are cleared.
  track.l_wallpoints = {point(0, 0, 100), point(0, 1000, 100)};
  track.l_wallpoints[1]->id = 1;
  track.wallgrid.Clear();
  EXPECT_EQ(FirstWallCrossedByGrid(track, 500, 50, 500, 150), 1);
}
