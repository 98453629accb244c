#pragma once
// The text description of a circuit that trackbuild turns into a ".trk"
// file. The format is documented in tools/trackbuild/tracks/README.md.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trackbuild {

inline constexpr int kDescriptionVersion = 1;

// One tile of a route: the tile's file number ("Track_<number>.png") and,
// where the tile can be driven more than one way, which way it turns:
// 'L' or 'R' (a U-turn counts by the side it comes back on), 0 for any.
struct RouteItem {
  int tile = 0;
  char turn = 0;
  int line = 0;  // line of the description, for messages
};

enum class PadKind { Boost, Weapon };

// Pads across the road halfway along one tile of the route: `item` counts
// route tiles from 1; offsets are pixels to the right of the travel
// direction (negative: left).
struct PadRow {
  PadKind kind = PadKind::Boost;
  int item = 0;
  std::vector<int> offsets;
  int line = 0;
};

struct Description {
  int version = 0;
  std::string name;
  int colour = 1;
  int startx = 0, starty = 0;  // cell where the route begins
  int heading = 0;             // travel direction into that cell: 0 E, 90 S, 180 W, 270 N
  std::vector<RouteItem> route;
  std::vector<RouteItem> pit;
  std::vector<PadRow> pads;
};

// Parses a description; on failure returns nothing and sets `error` to
// "line N: reason".
std::optional<Description> ParseDescription(std::string_view text, std::string* error);

}  // namespace trackbuild
