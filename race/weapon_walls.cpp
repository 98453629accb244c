// Weapons against the track's walls: the first wall the last move crossed
// puts the weapon back and mirrors its heading about the wall's line.
#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "race/weapon.h"
#include "race/weapon_walk.h"
#include "track/line_intersect.h"
#include "track/track.h"

namespace {

// Walls whose box lies further than this from the box of the move cannot be
// crossed by it; the margin covers the rounding of the test.
constexpr float kBoxMargin = 1;

}  // namespace

int TWeapon::CheckWalls() {
  const TTrack* track = world->track.get();
  if (!track) return 0;
  const TWeaponWalk* walk = Walk();
  const TWallGrid& grid = walk && walk->walls ? *walk->walls : track->WallGrid();
  // Out in the open the step cannot reach a wall (a NaN step fails the test
  // and is looked at the long way).
  if (grid.Clearance(oldx, oldy) > std::fabs(x - oldx) + std::fabs(y - oldy) + kBoxMargin) return 0;
  const float left = std::min(oldx, x) - kBoxMargin, right = std::max(oldx, x) + kBoxMargin;
  const float top = std::min(oldy, y) - kBoxMargin, bottom = std::max(oldy, y) + kBoxMargin;
  int hit = 0;
  // Only the walls bucketed near the move, in list order: the first crossed
  // is the one the whole list would give.
  grid.ForEachSegment(left, top, right, bottom, [&](int i) {
    const TWallGrid::Ends& e = grid.SegmentEnds(i);
    if (std::max(e.px, e.qx) < left || std::min(e.px, e.qx) > right || std::max(e.py, e.qy) < top ||
        std::min(e.py, e.qy) > bottom) {
      return false;
    }
    if (LineIntersect(oldx, oldy, x, y, e.px, e.py, e.qx, e.qy).intercept != 1) return false;
    x = oldx;
    y = oldy;
    const double w = GetAngle(e.px, e.py, e.qx, e.qy);
    direction = static_cast<float>(w + AngleDifference(direction, w, 0));
    hit = 1;
    return true;
  });
  return hit;
}
