#pragma once
// The track tile catalogue: one text file that describes the geometry of
// every stock track tile (road centre lines, widths, openings, pit lane,
// starting-grid slots). The picture generator draws the tiles from it and
// the track builder derives racing lines, walls and checkpoints from it, so
// pictures and tracks cannot drift apart. The format is documented at the
// top of tools/assets/pictures/tiles.txt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tilecat {

inline constexpr int kFormatVersion = 1;

// One piece of a centre line, in tile pixels for rotation 0. The road width
// changes linearly from width0 to width1 along the piece.
struct Segment {
  enum class Kind { Line, Arc };
  Kind kind = Kind::Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;       // Line: start and end
  double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;  // Arc: centre, radius, start and end angle (degrees)
  double width0 = 0, width1 = 0;
};

// A road of the tile, travelled from its first segment to its last.
struct Path {
  enum class Role { Road, Pit };
  enum class Terrain { Tarmac, PitLane };
  Role role = Role::Road;
  Terrain terrain = Terrain::Tarmac;
  double width = 0;
  std::string from;  // opening ("W0", "E1", "N0", "S1") or "split"
  std::string to;    // opening or "merge"
  std::vector<Segment> segments;
};

struct Point {
  double x = 0, y = 0;
};

// Decoration that only the picture generator reads (markings, lights).
struct Deco {
  std::string kind;
  std::vector<double> args;
};

struct Tile {
  int number = 0;  // file number: "Track_<number>.png"; the tile index is number - 1
  int cells = 1;   // the tile covers cells x cells grid cells
  std::string kind;
  std::string name;
  std::vector<Path> paths;
  int gridfirst = 0;          // starting-grid tiles: race position of the first slot; else 0
  std::vector<Point> slots;   // starting-grid slots (ship centres), in position order
  std::vector<Deco> decos;

  int Index() const { return number - 1; }
  int SizePixels(int cell) const { return cells * cell; }
  std::string FileName() const { return "Track_" + std::to_string(number) + ".png"; }
};

struct Catalogue {
  int version = 0;
  int cell = 0;
  std::vector<Tile> tiles;

  const Tile* FindByNumber(int number) const;
};

// Parses and checks a catalogue: every opening named by a path must lie on
// the middle of that edge cell, file numbers must be unique. On failure
// returns nothing and puts "line N: reason" into error.
std::optional<Catalogue> ParseCatalogue(std::string_view text, std::string* error);
std::optional<Catalogue> LoadCatalogue(const std::string& path, std::string* error);

}  // namespace tilecat
