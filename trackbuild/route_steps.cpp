/*
 * Helpers for moving a route across grid cells. They find the pixel where a cursor enters its cell
 * and decide whether a tile must be driven in its path direction. They also turn a placed tile's
 * path into world-space samples, and join and search those sample lines. WorldPoses reuses the
 * catalogue's sampling and rotation, so the world line follows the tile geometry exactly.
 */
#include "trackbuild/route_steps.h"

#include <algorithm>
#include <cmath>

#include "trackbuild/road_math.h"
#include "trackbuild/tile_geometry.h"

namespace trackbuild {

// Rounds first, then folds negatives into range: -90 gives (-90 % 360 + 360) % 360 = 270.
int Wrap360(double degrees) { return ((static_cast<int>(std::lround(degrees)) % 360) + 360) % 360; }

tilecat::Point EntryPoint(const Cursor& c) {
  // Heading 0 gives x = column * kCell and y = row * kCell + 128.
  return {c.column * kCell + 128.0 - 128.0 * std::cos(Rad(c.heading)),
          c.row * kCell + 128.0 - 128.0 * std::sin(Rad(c.heading))};
}

bool OneWay(const tilecat::Tile& tile) {
  if (tile.gridfirst > 0 || tile.kind == "startfinish") return true;
  for (const tilecat::Path& p : tile.paths)
    if (p.from == "split" || p.to == "merge") return true;
  return false;
}

std::vector<RoadPose> WorldPoses(const PlacedTile& placed, const tilecat::Path& path, bool forward) {
  const double size = placed.tile->SizePixels(kCell);
  std::vector<RoadPose> out;
  for (const tilecat::Pose& p : tilecat::SamplePath(path, kSampleStep)) {
    const tilecat::Point at = tilecat::RotatePoint({p.x, p.y}, size, placed.rotation);
    // Driving a path backwards turns each heading by 180; the sample order is reversed below.
    const double heading = p.heading + placed.rotation + (forward ? 0 : 180);
    out.push_back({at.x + placed.column * kCell, at.y + placed.row * kCell, std::fmod(heading + 720, 360), p.width});
  }
  if (!forward) std::reverse(out.begin(), out.end());
  return out;
}

void Append(std::vector<RoadPose>& line, const std::vector<RoadPose>& more) {
  // Skips the first sample of `more` when the line already has samples, since it repeats the
  // line's last one.
  for (size_t i = line.empty() ? 0 : 1; i < more.size(); ++i) line.push_back(more[i]);
}

size_t Nearest(const std::vector<RoadPose>& line, double x, double y) {
  size_t best = 0;
  double bestd = 1e300;
  for (size_t i = 0; i < line.size(); ++i) {
    const double d = std::hypot(line[i].x - x, line[i].y - y);
    if (d < bestd) {
      bestd = d;
      best = i;
    }
  }
  return best;
}

}  // namespace trackbuild
