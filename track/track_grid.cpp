#include "track/track_grid.h"

#include <algorithm>


namespace {

// Wall buckets are small: a step's box then meets one bucket, seldom four.
constexpr int kWallCell = 128;
// Racing-line points lie some 50-150 apart: a bucket holds one or two.
constexpr int kPointCell = 128;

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
