// Walls: a ship is a point to them. The first wall crossed in a step undoes
// the step's move and sends the ship off in the mirrored direction.
#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "track/line_intersect.h"
#include "track/track.h"

namespace {

// Knock-back speed off a wall, whatever the speed of the hit.
constexpr double kBounceSpeed = 6;
// Walls whose box lies further than this from the box of the step's move
// cannot be crossed by it; the margin covers the rounding of the test.
constexpr double kBoxMargin = 1;
// A computer ship hitting walls again within this time is taken to be stuck.
constexpr int kStuckTime = 3000;
// How long a stuck computer ship reverses off the wall.
constexpr int kBackOffTime = 600;
// A back-off this soon after the last one ended counts as the same
// trouble (up to this many times running): the ship tries new ways back to
// its line, so one knocked into a pocket beside the line gets out.
constexpr int kBackOffRepeat = 3000;
constexpr int kBackOffFurthest = 5;

// Ids this far before and after a ship's target count as "around" it.
constexpr int kAroundBefore = 12;
constexpr int kAroundAfter = 6;

}  // namespace

TWayPointPtr TCar::NearestAroundTarget(const TWayPointList& line, const TWayPoint& target) const {
  const int count = static_cast<int>(line.size());
  TWayPointPtr nearest;
  double best = 0;
  for (const TWayPointPtr& point : line) {
    // Signed id distance from the target, taken round the lap.
    int ahead = point->id - target.id;
    if (count > 0 && ahead > count / 2) ahead -= count;
    if (count > 0 && ahead < -count / 2) ahead += count;
    if (ahead < -kAroundBefore || ahead > kAroundAfter) continue;
    const double dx = point->x - x, dy = point->y - y;
    const double d = dx * dx + dy * dy;
    if (!nearest || d < best) {
      nearest = point;
      best = d;
    }
  }
  return nearest;
}

void TCar::CheckWalls() {
  const TTrack* track = world->track.get();
  if (!track) return;
  const TWallGrid& grid = track->WallGrid();
  // Out in the open the step cannot reach a wall.
  if (grid.Clearance(oldx, oldy) > std::fabs(x - oldx) + std::fabs(y - oldy) + kBoxMargin) return;
  // Most walls are far from the ship: a box test skips them cheaply.
  const double left = std::min(oldx, x) - kBoxMargin, right = std::max(oldx, x) + kBoxMargin;
  const double top = std::min(oldy, y) - kBoxMargin, bottom = std::max(oldy, y) + kBoxMargin;
  const TWayPointList& walls = track->l_wallpoints;
  // Only the walls bucketed near the move, in list order: the first crossed
  // is the one the whole list would give.
  grid.ForEachSegment(left, top, right, bottom, [&](int i) {
    const TWayPoint* w = walls[static_cast<size_t>(i)].get();
    const TWayPoint* p = walls[static_cast<size_t>(i) - 1].get();
    if (std::max(w->x, p->x) < left || std::min(w->x, p->x) > right || std::max(w->y, p->y) < top ||
        std::min(w->y, p->y) > bottom)
      return false;
    const TInterceptPoint hit =
        LineIntersect(static_cast<float>(oldx), static_cast<float>(oldy), static_cast<float>(x), static_cast<float>(y),
                      static_cast<float>(w->x), static_cast<float>(w->y), static_cast<float>(p->x),
                      static_cast<float>(p->y));
    if (hit.intercept != 1) return false;
    const double travel = GetAngle(oldx, oldy, x, y);
    x = oldx;
    y = oldy;
    const double wall = GetAngle(w->x, w->y, p->x, p->y);
    const double bounce = wall + AngleDifference(travel, wall, 0);
    xvel = CosDeg(bounce) * kBounceSpeed;
    yvel = SinDeg(bounce) * kBounceSpeed;
    AddDamage(static_cast<float>(1 + std::fabs(speed * g_ShipTuning.damage_wall)), 0);
    ReportAt(TRaceEventKind::kWallHit, hit.x, hit.y);
    // Reversing into a wall ends the back-off: it has room enough now, and
    // backing on would run it along the wall the wrong way.
    if (world->clock < backoffuntil) {
      backoffuntil = world->clock;
    } else if (controller == 0 && world->clock < lastwallcollision + kStuckTime) {
      BackOffWall();
    }
    lastwallcollision = world->clock;
    speed = 0;
    drift = 0;
    kers = 0;
    return true;
  });
}

void TCar::BackOffWall() {
  backoffs = world->clock < backoffuntil + kBackOffRepeat ? std::min(backoffs + 1, kBackOffFurthest) : 1;
  backoffuntil = world->clock + kBackOffTime;
  const TTrack* track = world->track.get();
  if (!track || !nextwp) return;
  const bool onRacingLine = pitting == 0;
  if (onRacingLine && (myracingline < 0 || myracingline >= kRacingLines)) return;
  const TWayPointList& line =
      onRacingLine ? track->l_waypoints[static_cast<size_t>(myracingline)] : track->l_pitwaypoints;
  // Targets are counted from the point beside the ship, never behind it, so
  // the ship rejoins its line going the right way. Only points near the
  // target count, so where the line crosses itself the other pass is never
  // taken.
  const TWayPointPtr beside = NearestAroundTarget(line, *nextwp);
  if (!beside) return;
  // Stuck again and again with the pit lane nearer than the racing line:
  // knocked into the lane, whose walls stand between the ship and its
  // line. It follows the lane out instead.
  if (onRacingLine && backoffs > 1) {
    const TWayPointPtr lane =
        TTrack::GetNearestWaypoint(static_cast<int>(x), static_cast<int>(y), track->l_pitwaypoints);
    if (lane && GetDistance(x, y, lane->x, lane->y) < GetDistance(x, y, beside->x, beside->y)) {
      const TWayPointPtr on = TTrack::GetWayPoint(lane->id + 1, track->l_pitwaypoints);
      pitting = 1;
      nextwp = on && on->id > lane->id ? on : lane;
      return;
    }
  }
  // By turns a point further along and the point beside the ship (from a
  // corner the way to a point far ahead may lie through a wall).
  const int offset = backoffs % 2 == 1 ? (backoffs + 1) / 2 : 0;
  const TWayPointPtr ahead = TTrack::GetWayPoint(beside->id + offset, line);
  // The pit line does not wrap: past its end the target stays.
  if (ahead && (onRacingLine || ahead->id >= beside->id)) nextwp = ahead;
}
