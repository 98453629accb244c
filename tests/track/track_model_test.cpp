/*
 * Checks LineIntersect's result fields, the lookups of waypoints and checkpoint lines by id,
 * setting the colour, erasing a track and comparing waypoints, using small hand-made lists and
 * FullTrack.
 */
#include <gtest/gtest.h>

#include "tests/track/track_fixture.h"
#include "track/line_intersect.h"
#include "track/track.h"

namespace {

TEST(LineIntersect, CrossingParallelAndMissingSegments) {
  struct Case {
    float x1, y1, x2, y2, x3, y3, x4, y4;
    int intercept;
    float x, y, ab, cd;
  };
  // intercept_AB and intercept_CD are the crossing point's positions along each segment as
  // fractions. In the last case C=(1,1) and D=(1,3), so the point (1,0) lies at (0-1)/2 = -0.5,
  // before C.
  const Case cases[] = {
      {0, 0, 10, 0, 5, -5, 5, 5, 1, 5, 0, 0.5f, 0.5f},
      {0, 0, 10, 0, 0, 5, 10, 5, 0, 0, 0, 0, 0},             // parallel: all zero
      {0, 0, 10, 0, 20, -5, 20, 5, 0, 20, 0, 2.0f, 0.5f},    // beyond A's end: filled in, no crossing
      {0, 0, 10, 10, 10, 0, 0, 10, 1, 5, 5, 0.5f, 0.5f},
      {0, 0, 10, 0, 10, 0, 10, 10, 1, 10, 0, 1.0f, 0.0f},    // touching at the ends counts
      {0, 0, 4, 0, 1, 1, 1, 3, 0, 1, 0, 0.25f, -0.5f},       // B stops short of A
  };
  for (const Case& c : cases) {
    const TInterceptPoint p = LineIntersect(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
    EXPECT_EQ(p.intercept, c.intercept) << c.x3 << "," << c.y3;
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
    EXPECT_FLOAT_EQ(p.intercept_AB, c.ab);
    EXPECT_FLOAT_EQ(p.intercept_CD, c.cd);
  }
}

TEST(WayLookups, FindTheNextIdWrappingToTheStart) {
  TWayPointList line;
  for (int id = 1; id <= 4; ++id) line.push_back(std::make_shared<TWayPoint>(TWayPoint{id, id * 10, 0}));
  // The expected results fit this rule: the first point in list order whose id is at least the one
  // asked for, else the first point of the list, and null for an empty list.
  EXPECT_EQ(TTrack::GetWayPoint(5, line), line[0]);
  EXPECT_EQ(TTrack::GetWayPoint(3, line), line[2]);
  EXPECT_EQ(TTrack::GetWayPoint(-2, line), line[0]);
  EXPECT_EQ(TTrack::GetWayPoint(1, {}), nullptr);
  // List order decides, not the smallest id.
  TWayPointList unordered{line[3], line[1]};
  // In the list {4, 2}, asking for id 2 gives id 4, because 4 comes first and is already at least
  // 2.
  EXPECT_EQ(TTrack::GetWayPoint(2, unordered), line[3]);

  TTrack track;
  EXPECT_EQ(track.GetWayLine(1), nullptr);
  const auto full = trackfixture::FullTrack();
  EXPECT_EQ(full->GetWayLine(3)->id, 3);
  // Five lines exist, so asking for 6 wraps to the first line.
  EXPECT_EQ(full->GetWayLine(6)->id, 1);
}

TEST(TrackModel, ColoursEraseAndOrdering) {
  TTrack track;
  track.SetTrackColour(9);
  EXPECT_EQ(track.i_Colour, 1);
  EXPECT_EQ(track.s_Colour, "$FFFF0000");
  track.SetTrackColour(8);
  EXPECT_EQ(track.s_Colour, "$FF6600FF");
  // Colour 0 is stored, but the colour string keeps the value set for 8.
  track.SetTrackColour(0);
  EXPECT_EQ(track.i_Colour, 0);
  EXPECT_EQ(track.s_Colour, "$FF6600FF");

  auto full = trackfixture::FullTrack();
  full->name = "Loop";
  // EraseTrack empties the tiles and every list, yet the name and colour survive.
  full->EraseTrack();
  EXPECT_EQ(full->tile_level, TTrack{}.tile_level);
  EXPECT_TRUE(full->l_objects.empty() && full->l_waylines.empty() && full->l_pitwaypoints.empty() &&
              full->l_wallpoints.empty());
  for (const auto& line : full->l_waypoints) EXPECT_TRUE(line.empty());
  EXPECT_EQ(full->name, "Loop");
  EXPECT_EQ(full->i_Colour, 3);

  const TWayPoint a{2, 0, 0}, b{3, 0, 0}, c{2, 5, 5};
  EXPECT_EQ(b.Compare(a), 1);
  EXPECT_EQ(a.Compare(b), -1);
  // Compare orders by id only; equal ids give -1 and never 0.
  EXPECT_EQ(a.Compare(c), -1);  // equal ids never compare equal
}

}  // namespace
