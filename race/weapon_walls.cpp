// Weapons against the track's walls: the first wall the last move crossed
// puts the weapon back and mirrors its heading about the wall's line.
#include "common/geometry.h"
#include "race/wall_grid.h"
#include "race/weapon_walk.h"
#include "track/track.h"

int TWeapon::CheckWalls() {
  const TTrack* track = g_CurrentTrack.get();
  if (!track) return 0;
  const WallCrossing wall = walk_ && walk_->walls ? walk_->walls->FirstCrossed(oldx, oldy, x, y)
                                                  : FirstWallCrossed(track->l_wallpoints, oldx, oldy, x, y);
  if (!wall.p) return 0;
  x = oldx;
  y = oldy;
  const double w = GetAngle(wall.p->x, wall.p->y, wall.q->x, wall.q->y);
  direction = static_cast<float>(w + AngleDifference(direction, w, 0));
  return 1;
}
