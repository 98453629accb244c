#include "track/track_grid.h"

#include <algorithm>
#include <cmath>


namespace {

// Wall buckets are small: a step's box then meets one bucket, seldom four.
constexpr int kWallCell = 128;
// Racing-line points lie some 50-150 apart: a bucket holds one or two.
constexpr int kPointCell = 128;
static_assert((kWallCell & (kWallCell - 1)) == 0 && (kPointCell & (kPointCell - 1)) == 0,
              "bucket sizes are powers of two: cells are found by multiplying");

double PointToSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double length2 = vx * vx + vy * vy;
  const double t = length2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (ax + t * vx), y - (ay + t * vy));
}

double PointToBox(double x, double y, double left, double top, double right, double bottom) {
  return std::hypot(std::max({left - x, 0.0, x - right}), std::max({top - y, 0.0, y - bottom}));
}

// Which side of the line a-b the point p is on (0 on it); whole-number
// coordinates, so exact.
int Side(double ax, double ay, double bx, double by, double px, double py) {
  const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  return (cross > 0) - (cross < 0);
}

// Whether segments a-b and c-d share a point.
bool SegmentsMeet(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const int s1 = Side(ax, ay, bx, by, cx, cy), s2 = Side(ax, ay, bx, by, dx, dy);
  const int s3 = Side(cx, cy, dx, dy, ax, ay), s4 = Side(cx, cy, dx, dy, bx, by);
  if (s1 * s2 < 0 && s3 * s4 < 0) return true;
  // Touching or collinear: an end on the other segment.
  const auto on = [](double px, double py, double qx, double qy, double x, double y) {
    return Side(px, py, qx, qy, x, y) == 0 && std::min(px, qx) <= x && x <= std::max(px, qx) &&
           std::min(py, qy) <= y && y <= std::max(py, qy);
  };
  return on(ax, ay, bx, by, cx, cy) || on(ax, ay, bx, by, dx, dy) || on(cx, cy, dx, dy, ax, ay) ||
         on(cx, cy, dx, dy, bx, by);
}

// The distance between segment p-q and a box: 0 when they meet, else the
// least of the segment's ends to the box and the box's corners to the
// segment (two convex shapes apart are nearest at a corner of one).
double SegmentToBox(const TWallGrid::Ends& e, double left, double top, double right, double bottom) {
  const double corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  const auto inside = [&](double x, double y) { return left <= x && x <= right && top <= y && y <= bottom; };
  if (inside(e.px, e.py) || inside(e.qx, e.qy)) return 0;
  double nearest = std::min(PointToBox(e.px, e.py, left, top, right, bottom), PointToBox(e.qx, e.qy, left, top, right, bottom));
  for (int k = 0; k < 4; ++k) {
    const double* a = corners[k];
    const double* b = corners[(k + 1) % 4];
    if (SegmentsMeet(e.px, e.py, e.qx, e.qy, a[0], a[1], b[0], b[1])) return 0;
    nearest = std::min(nearest, PointToSegment(a[0], a[1], e.px, e.py, e.qx, e.qy));
  }
  return nearest;
}

}  // namespace

TTrackGrid::Source TTrackGrid::Source::Of(const TWayPointList& list) {
  if (list.empty()) return {list.data(), 0, nullptr, nullptr, {}, {}};
  return {list.data(), list.size(), list.front().get(), list.back().get(), *list.front(), *list.back()};
}

void TTrackGrid::Layout(const TWayPointList& list, int cellSize) {
  source_ = Source::Of(list);
  buckets_.clear();
  cols_ = rows_ = 0;
  cell_ = cellSize;
  inverseCell_ = 1.0 / cellSize;
  if (list.empty()) return;
  int minX = list.front()->x, maxX = minX, minY = list.front()->y, maxY = minY;
  for (const TWayPointPtr& p : list) {
    minX = std::min(minX, p->x);
    maxX = std::max(maxX, p->x);
    minY = std::min(minY, p->y);
    maxY = std::max(maxY, p->y);
  }
  originX_ = minX;
  originY_ = minY;
  cols_ = (maxX - minX) / cell_ + 1;
  rows_ = (maxY - minY) / cell_ + 1;
  buckets_.assign(static_cast<size_t>(cols_ * rows_), {});
}

void TWallGrid::Refresh(const TWayPointList& walls) {
  if (Current(walls)) return;
  Layout(walls, kWallCell);
  all_.clear();
  ends_.assign(walls.size(), {});
  for (size_t i = 1; i < walls.size(); ++i) {
    const TWayPoint& w = *walls[i];
    const TWayPoint& p = *walls[i - 1];
    if (w.id <= 0) continue;
    const int index = static_cast<int>(i);
    all_.push_back(index);
    ends_[i] = {static_cast<float>(w.x), static_cast<float>(w.y), static_cast<float>(p.x), static_cast<float>(p.y)};
    for (int cy = CellY(std::min(w.y, p.y)); cy <= CellY(std::max(w.y, p.y)); ++cy)
      for (int cx = CellX(std::min(w.x, p.x)); cx <= CellX(std::max(w.x, p.x)); ++cx) Bucket(cx, cy).push_back(index);
  }
  MeasureClearance();
}

void TWallGrid::MeasureClearance() {
  static_assert(kWallCell % kClearCell == 0, "clearance squares tile the wall buckets");
  clearCols_ = cols_ * (kWallCell / kClearCell);
  clearRows_ = rows_ * (kWallCell / kClearCell);
  clearance_.assign(static_cast<size_t>(clearCols_) * static_cast<size_t>(clearRows_), kClearanceReach);
  // Each wall lowers the squares within reach of it; rounded down, so a
  // square is never said to be clearer than it is.
  const auto square = [](double offset) { return static_cast<int>(std::floor(offset / kClearCell)); };
  for (int i : all_) {
    const Ends& e = ends_[static_cast<size_t>(i)];
    const int x0 = std::max(0, square(std::min(e.px, e.qx) - originX_ - kClearanceReach));
    const int x1 = std::min(clearCols_ - 1, square(std::max(e.px, e.qx) - originX_ + kClearanceReach));
    const int y0 = std::max(0, square(std::min(e.py, e.qy) - originY_ - kClearanceReach));
    const int y1 = std::min(clearRows_ - 1, square(std::max(e.py, e.qy) - originY_ + kClearanceReach));
    for (int cy = y0; cy <= y1; ++cy) {
      for (int cx = x0; cx <= x1; ++cx) {
        uint8_t& clear = clearance_[static_cast<size_t>(cy) * static_cast<size_t>(clearCols_) + static_cast<size_t>(cx)];
        const double left = originX_ + cx * kClearCell, top = originY_ + cy * kClearCell;
        const double d = SegmentToBox(e, left, top, left + kClearCell, top + kClearCell);
        if (d < clear) clear = static_cast<uint8_t>(d);
      }
    }
  }
}

void TPointGrid::Refresh(const TWayPointList& line) {
  if (Current(line)) return;
  Layout(line, kPointCell);
  for (size_t i = 0; i < line.size(); ++i) Bucket(CellX(line[i]->x), CellY(line[i]->y)).push_back(static_cast<int>(i));
}

TWayPointPtr TPointGrid::Nearest(const TWayPointList& line, double x, double y) const {
  if (line.empty() || buckets_.empty()) return nullptr;
  // A point outside the buckets' area is searched from the nearest bucket;
  // the ring bound below holds for it all the same.
  const int qx = CellX(x), qy = CellY(y);
  // The same start as the whole-list walk: nothing this far is ever found.
  double best = 100000000.0 * 100000000.0;
  int bestIndex = -1;
  auto search = [&](int cx, int cy) {
    for (int i : Bucket(cx, cy)) {
      const double dx = line[static_cast<size_t>(i)]->x - x, dy = line[static_cast<size_t>(i)]->y - y;
      const double d = dx * dx + dy * dy;
      // Equally near: the first in list order, as the walk would find it.
      if (d < best || (d == best && bestIndex >= 0 && i < bestIndex)) {
        best = d;
        bestIndex = i;
      }
    }
  };
  const int rings = std::max({qx, cols_ - 1 - qx, qy, rows_ - 1 - qy});
  for (int r = 0; r <= rings; ++r) {
    // Buckets r rings out lie at least r - 1 whole buckets away.
    const double gap = static_cast<double>(r - 1) * cell_;
    if (r > 1 && best < gap * gap) break;
    for (int cy = std::max(0, qy - r); cy <= std::min(rows_ - 1, qy + r); ++cy) {
      if (cy == qy - r || cy == qy + r) {
        for (int cx = std::max(0, qx - r); cx <= std::min(cols_ - 1, qx + r); ++cx) search(cx, cy);
      } else {
        if (qx - r >= 0) search(qx - r, cy);
        if (r > 0 && qx + r < cols_) search(qx + r, cy);
      }
    }
  }
  return bestIndex < 0 ? nullptr : line[static_cast<size_t>(bestIndex)];
}
