#include "common/geometry.h"
#include "track/track.h"

TWayPointPtr TTrack::GetNearestWaypoint(int x, int y, const TWayPointList& list) {
  const double fromx = x;
  const double fromy = y;
  TWayPointPtr nearest;
  // Squared distances: the same order without a square root for every
  // point (the race order asks this many times an update).
  double best = 100000000.0 * 100000000.0;
  for (const auto& point : list) {
    const double dx = point->x - fromx, dy = point->y - fromy;
    const double d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      nearest = point;
    }
  }
  return nearest;
}

TWayPointPtr TTrack::NearestOnRacingLine(int line, int x, int y) const {
  if (line < 0 || line >= kRacingLines) return nullptr;
  const TWayPointList& points = l_waypoints[static_cast<size_t>(line)];
  TPointGrid& grid = linegrids[static_cast<size_t>(line)];
  grid.Refresh(points);
  return grid.Nearest(points, x, y);
}

const TWallGrid& TTrack::WallGrid() const {
  wallgrid.Refresh(l_wallpoints);
  return wallgrid;
}
