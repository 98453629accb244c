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
  const TWayPoint* q = nullptr;
  for (const TWayPointPtr& point : track->l_wallpoints) {
    const TWayPoint* p = point.get();
    // A point with id 0 starts a new wall; any other joins its predecessor.
    if (q && p->id > 0 && static_cast<float>(std::max(p->x, q->x)) >= left &&
        static_cast<float>(std::min(p->x, q->x)) <= right && static_cast<float>(std::max(p->y, q->y)) >= top &&
        static_cast<float>(std::min(p->y, q->y)) <= bottom) {
      const TInterceptPoint hit =
          LineIntersect(oldx, oldy, x, y, static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(q->x),
                        static_cast<float>(q->y));
      if (hit.intercept == 1) {
        x = oldx;
        y = oldy;
        const double wall = GetAngle(p->x, p->y, q->x, q->y);
        direction = static_cast<float>(wall + AngleDifference(direction, wall, 0));
        return 1;
      }
    }
    q = p;
  }
  return 0;
}
