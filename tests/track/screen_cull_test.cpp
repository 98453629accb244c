#include <gtest/gtest.h>

#include "view/screen_cull.h"

namespace {

TEST(ScreenCull, SegmentsKeptWhenTheirWidenedBoxTouchesTheScreen) {
  const struct {
    float x1, y1, x2, y2;
    bool kept;
  } cases[] = {
      {10, 10, 50, 50, true},          // on screen
      {-500, 100, 900, 100, true},     // across it, both ends off
      {100, -500, 100, -26, false},    // above, beyond the reach
      {100, -500, 100, -24, true},     // above, its glow reaching in
      {-30, 100, -26, 300, false},     // left
      {-30, 100, -24, 300, true},      // left, within reach
      {826, 10, 900, 10, false},       // right of an 800-wide screen
      {824, 10, 900, 10, true},        // right, within reach
      {10, 626, 10, 700, false},       // below a 600-high screen
      {-200, -200, -100, -100, false}  // off a corner
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SegmentNearScreen(c.x1, c.y1, c.x2, c.y2, 25, 800, 600), c.kept)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

}  // namespace
