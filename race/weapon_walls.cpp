// Weapons against the track's walls: the first wall the last move crossed
// puts the weapon back and mirrors its heading about the wall's line.
#include <algorithm>

#include "common/geometry.h"
#include "race/weapon.h"
#include "track/line_intersect.h"
#include "track/track.h"

namespace {

// Walls whose box lies further than this from the box of the move cannot be
// crossed by it; the margin covers the rounding of the test.
constexpr float kBoxMargin = 1;

}  // namespace

int TWeapon::CheckWalls() {
  const TTrack* track = g_CurrentTrack.get();
  if (!track) return 0;
  const float left = std::min(oldx, x) - kBoxMargin, right = std::max(oldx, x) + kBoxMargin;
  const float top = std::min(oldy, y) - kBoxMargin, bottom = std::max(oldy, y) + kBoxMargin;
  const TWayPointList& walls = track->l_wallpoints;
  int hit = 0;
  // Only the walls bucketed near the move, in list order: the first crossed
  // is the one the whole list would give.
  track->WallGrid().ForEachSegment(left, top, right, bottom, [&](int i) {
    const TWayPoint& p = *walls[static_cast<size_t>(i)];
    const TWayPoint& q = *walls[static_cast<size_t>(i) - 1];
    if (static_cast<float>(std::max(p.x, q.x)) < left || static_cast<float>(std::min(p.x, q.x)) > right ||
        static_cast<float>(std::max(p.y, q.y)) < top || static_cast<float>(std::min(p.y, q.y)) > bottom) {
      return false;
    }
    if (LineIntersect(oldx, oldy, x, y, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(q.x),
                      static_cast<float>(q.y))
            .intercept != 1) {
      return false;
    }
    x = oldx;
    y = oldy;
    const double w = GetAngle(p.x, p.y, q.x, q.y);
    direction = static_cast<float>(w + AngleDifference(direction, w, 0));
    hit = 1;
    return true;
  });
  return hit;
}
