#pragma once
// Lays the tiles of a description on the grid by following its route from
// cell to cell, and gives the centre line of the circuit and of the pit road
// in world pixels: the ground from which racing lines, walls and checkpoints
// are derived.
#include <optional>
#include <string>
#include <vector>

#include "trackbuild/tile_catalogue.h"
#include "trackbuild/description.h"

namespace trackbuild {

inline constexpr int kCell = 256;
// Spacing of the centre-line samples in pixels.
inline constexpr double kSampleStep = 4.0;

struct PlacedTile {
  const tilecat::Tile* tile = nullptr;
  int column = 0, row = 0;  // anchor cell
  int rotation = 0;
};

// A centre-line sample: position, travel heading (degrees) and road width.
struct RoadPose {
  double x = 0, y = 0, heading = 0, width = 0;
};

// One route tile as driven: which placement, which of its paths and which
// way, and where its samples begin in the loop.
struct Leg {
  int placed = 0;
  int path = 0;
  bool forward = true;
  int first = 0;  // index into Layout::loop
};

struct Layout {
  std::vector<PlacedTile> tiles;  // each placement once
  std::vector<Leg> legs;          // one per route item, in route order
  std::vector<RoadPose> loop;     // the closed centre line, from the route's start
  std::vector<RoadPose> pit;      // the pit road from where it leaves the loop to where it joins; may be empty
  int pitSplit = -1;              // loop index nearest the pit road's start
  int pitMerge = -1;              // loop index nearest its end
};

std::optional<Layout> BuildLayout(const Description& description, const tilecat::Catalogue& catalogue,
                                  std::string* error);

}  // namespace trackbuild
