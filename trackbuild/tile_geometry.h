#pragma once
// Geometry on catalogue tiles: points along centre lines, opening positions
// and the rotation that the game applies to a placed tile.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trackbuild/tile_catalogue.h"

namespace tilecat {

// A point on a centre line with the travel heading there (degrees, 0 along
// +x, 90 along +y) and the road width.
struct Pose {
  double x = 0, y = 0, heading = 0, width = 0;
};

double SegmentLength(const Segment& s);
// t runs from 0 (start) to 1 (end).
Pose SegmentAt(const Segment& s, double t);
// Poses along the whole path, about step pixels apart, both ends included.
std::vector<Pose> SamplePath(const Path& path, double step);

// A line along the path at a fraction of the half width from the centre:
// -1 is the left edge, 1 the right edge (seen in the travel direction), 0 the
// centre line. Points about step pixels apart. The pictures draw the road
// edges with it, so walls built on the same lines sit on the drawn edges.
std::vector<Point> OffsetLine(const Path& path, double fraction, double step);

// Pixel position of an opening such as "W0" or "S1" on a tile of the given
// size in cells; nothing for a malformed name or an index outside the tile.
std::optional<Point> OpeningPoint(std::string_view opening, int cells, int cell);

// The name an opening gets once the tile is placed with a rotation, e.g.
// "E0" of a 1x1 tile turned by 90 is "S0"; nothing for a malformed name.
std::optional<std::string> RotateOpening(std::string_view opening, int cells, int rotation);

// Where a point of an unrotated tile of side size lies once the tile is
// placed with rotation degrees (0, 90, 180, 270; clockwise on the screen):
// each quarter turn maps (x, y) to (size - y, x).
Point RotatePoint(Point p, double size, int rotation);
// The inverse: from a placed tile's pixel back to the catalogue's pixel.
Point UnrotatePoint(Point p, double size, int rotation);

}  // namespace tilecat
