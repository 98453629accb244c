#pragma once
// The steps a route takes from tile to tile, shared by laying a description
// (layout.cpp) and by following the tiles already laid on a grid
// (grid_route.cpp).
#include <vector>

#include "trackbuild/layout.h"

namespace trackbuild {

int Wrap360(double degrees);

// Where the route stands: the cell it enters next and the travel direction.
struct Cursor {
  int column = 0, row = 0, heading = 0;
  bool operator==(const Cursor&) const = default;
};

// The middle of the cell edge through which the cursor enters.
tilecat::Point EntryPoint(const Cursor& c);

// A tile whose pictures read one way only (start line, grid, pit entry and
// exit) must be driven the way its paths run.
bool OneWay(const tilecat::Tile& tile);

// The path's samples in world pixels as driven.
std::vector<RoadPose> WorldPoses(const PlacedTile& placed, const tilecat::Path& path, bool forward);

// Adds `more` to a line, the shared first sample once.
void Append(std::vector<RoadPose>& line, const std::vector<RoadPose>& more);

// The sample of the line nearest to (x, y).
size_t Nearest(const std::vector<RoadPose>& line, double x, double y);

}  // namespace trackbuild
