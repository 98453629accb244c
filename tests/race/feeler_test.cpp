// Feeler circles: placed at a bearing from the heading, reaching further
// and growing with the speed factor.
#include <gtest/gtest.h>

#include "race/coll_circle.h"

namespace {

TEST(Feeler, PlacedByHeadingAndSpeed) {
  struct Case {
    float angle, direction, speedfactor;
    float ox, oy;
    int myx, myy;
    float mysize;
    int hit;
  };
  // distance 10, size 4 from a ship at (100, 100): reach 24 + 10 s, radius 16 + 4 s.
  const Case cases[] = {
      {90, 0, 2, 100, 160, 100, 144, 24, 1},    // to the right of a ship heading +x
      {90, 0, 2, 100, 170, 100, 144, 24, 0},    // 26 away: outside
      {-90, 0, 2, 100, 60, 100, 56, 24, 1},     // left side
      {0, 90, 1, 100, 134, 100, 134, 20, 1},    // straight ahead of a ship heading +y
      {25, 180, 0, 100, 100, 78, 89, 16, 0},    // the ship's own centre is 24 away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle + c.direction);
    TCollCircle circle = TCollCircle::Create(10, c.angle, 4);
    EXPECT_EQ(circle.CheckCollision(100, 100, c.ox, c.oy, c.speedfactor, c.direction), c.hit);
    EXPECT_EQ(circle.mystate, c.hit);
    EXPECT_EQ(circle.myx, c.myx);
    EXPECT_EQ(circle.myy, c.myy);
    EXPECT_FLOAT_EQ(circle.mysize, c.mysize);
  }
}

}  // namespace
