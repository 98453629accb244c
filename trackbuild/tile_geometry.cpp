/*
 * Computes positions on catalogue tiles: lengths and points of line and arc segments, sampling of
 * whole paths, offset edge lines, opening positions and quarter-turn rotation of tile pixels.
 * SamplePath feeds OffsetLine, and OpeningPoint with RotatePoint gives RotateOpening its renamed
 * edge.
 */
#include "trackbuild/tile_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tilecat {
namespace {

double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Counts whole quarter turns and folds negatives: -90 gives ((-1 % 4) + 4) % 4 = 3.
int QuarterTurns(int rotation) { return ((rotation / 90) % 4 + 4) % 4; }

}  // namespace

double SegmentLength(const Segment& s) {
  if (s.kind == Segment::Kind::Line) return std::hypot(s.x2 - s.x1, s.y2 - s.y1);
  // Arc length is the swept angle in radians times the radius, whichever way the arc runs.
  return std::abs(Rad(s.a1 - s.a0)) * s.r;
}

Pose SegmentAt(const Segment& s, double t) {
  Pose p;
  p.width = s.width0 + (s.width1 - s.width0) * t;
  if (s.kind == Segment::Kind::Line) {
    p.x = s.x1 + (s.x2 - s.x1) * t;
    p.y = s.y1 + (s.y2 - s.y1) * t;
    p.heading = std::atan2(s.y2 - s.y1, s.x2 - s.x1) * 180.0 / std::numbers::pi;
  } else {
    const double a = s.a0 + (s.a1 - s.a0) * t;
    p.x = s.cx + s.r * std::cos(Rad(a));
    p.y = s.cy + s.r * std::sin(Rad(a));
    // Increasing angles run clockwise on the screen.
    p.heading = s.a1 >= s.a0 ? a + 90.0 : a - 90.0;
  }
  p.heading = std::fmod(p.heading + 720.0, 360.0);
  return p;
}

std::vector<Pose> SamplePath(const Path& path, double step) {
  std::vector<Pose> poses;
  for (const Segment& s : path.segments) {
    // Each segment gets at least one step; a 100-pixel segment at step 30 gives ceil(3.33) = 4
    // pieces and five poses.
    const int n = std::max(1, static_cast<int>(std::ceil(SegmentLength(s) / step)));
    // Later segments skip t=0, because it repeats the previous segment's end.
    for (int i = poses.empty() ? 0 : 1; i <= n; ++i) poses.push_back(SegmentAt(s, static_cast<double>(i) / n));
  }
  return poses;
}

std::vector<Point> OffsetLine(const Path& path, double fraction, double step) {
  std::vector<Point> line;
  for (const Pose& p : SamplePath(path, step)) {
    const double offset = fraction * p.width / 2;
    // (-sin, cos) of the heading points to the right of travel on a screen whose y grows downward.
    line.push_back(Point{p.x - std::sin(Rad(p.heading)) * offset, p.y + std::cos(Rad(p.heading)) * offset});
  }
  return line;
}

std::optional<Point> OpeningPoint(std::string_view opening, int cells, int cell) {
  if (opening.size() < 2) return std::nullopt;
  int index = 0;
  for (char c : opening.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + (c - '0');
    // The index is checked after each digit, so a long digit string stops early instead of
    // overflowing.
    if (index >= cells) return std::nullopt;
  }
  const double size = static_cast<double>(cells) * cell;
  const double along = (index + 0.5) * cell;
  switch (opening[0]) {
    case 'W': return Point{0, along};
    case 'E': return Point{size, along};
    case 'N': return Point{along, 0};
    case 'S': return Point{along, size};
    default: return std::nullopt;
  }
}

std::optional<std::string> RotateOpening(std::string_view opening, int cells, int rotation) {
  constexpr int kCell = 256;  // any cell size gives the same names
  const auto at = OpeningPoint(opening, cells, kCell);
  if (!at) return std::nullopt;
  const double size = static_cast<double>(cells) * kCell;
  const Point p = RotatePoint(*at, size, rotation);
  auto name = [](char edge, double along) {
    return std::string(1, edge) + std::to_string(static_cast<int>(along) / kCell);
  };
  // Exact comparisons hold here because rotation only swaps coordinates and subtracts them from a
  // whole multiple of the 256-pixel cell.
  if (p.x == 0) return name('W', p.y);
  if (p.x == size) return name('E', p.y);
  if (p.y == 0) return name('N', p.x);
  return name('S', p.x);
}

Point RotatePoint(Point p, double size, int rotation) {
  for (int i = 0; i < QuarterTurns(rotation); ++i) p = Point{size - p.y, p.x};
  return p;
}

Point UnrotatePoint(Point p, double size, int rotation) {
  for (int i = 0; i < QuarterTurns(rotation); ++i) p = Point{p.y, size - p.x};
  return p;
}

}  // namespace tilecat
