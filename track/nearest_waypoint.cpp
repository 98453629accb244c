#include <cmath>

#include "common/geometry.h"
#include "track/camera.h"
#include "track/track.h"

TWayPointPtr TTrack::GetNearestWaypoint(int x, int y, const TWayPointList& list, int addcamera) {
  double fromx = x;
  double fromy = y;
  if (addcamera != 0) {
    fromx += std::fabs(g_CameraX);
    fromy += std::fabs(g_CameraY);
  }
  TWayPointPtr nearest;
  double best = 100000000.0;
  for (const auto& point : list) {
    const double d = GetDistance(fromx, fromy, point->x, point->y);
    if (d < best) {
      best = d;
      nearest = point;
    }
  }
  return nearest;
}
