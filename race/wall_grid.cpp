#include "race/wall_grid.h"

#include <algorithm>

#include "track/line_intersect.h"

namespace {

// Walls whose box lies further than this from the box of a move cannot be
// crossed by it; the margin covers the rounding of the crossing test.
constexpr float kBoxMargin = 1;
// One cell per track tile; anything beyond the grid counts as its edge cells.
constexpr float kCell = 256;
constexpr int kCellsW = kTrackW;
constexpr int kCellsH = kTrackH;

// Clamped before the conversion: a shot far off the track stays a number
// any int can hold.
int CellX(float x) { return static_cast<int>(std::clamp(x / kCell, 0.0f, kCellsW - 1.0f)); }
int CellY(float y) { return static_cast<int>(std::clamp(y / kCell, 0.0f, kCellsH - 1.0f)); }

bool Crosses(const TWayPoint& p, const TWayPoint& q, float x1, float y1, float x2, float y2) {
  return LineIntersect(x1, y1, x2, y2, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(q.x),
                       static_cast<float>(q.y))
             .intercept == 1;
}

struct Box {
  float left, top, right, bottom;
};

Box MoveBox(float x1, float y1, float x2, float y2) {
  return {std::min(x1, x2) - kBoxMargin, std::min(y1, y2) - kBoxMargin, std::max(x1, x2) + kBoxMargin,
          std::max(y1, y2) + kBoxMargin};
}

}  // namespace

WallCrossing FirstWallCrossed(const TWayPointList& walls, float x1, float y1, float x2, float y2) {
  const Box move = MoveBox(x1, y1, x2, y2);
  const TWayPoint* q = nullptr;
  for (const TWayPointPtr& point : walls) {
    const TWayPoint* p = point.get();
    if (q && p->id > 0 && static_cast<float>(std::max(p->x, q->x)) >= move.left &&
        static_cast<float>(std::min(p->x, q->x)) <= move.right && static_cast<float>(std::max(p->y, q->y)) >= move.top &&
        static_cast<float>(std::min(p->y, q->y)) <= move.bottom && Crosses(*p, *q, x1, y1, x2, y2)) {
      return {p, q};
    }
    q = p;
  }
  return {};
}

WallGrid::WallGrid(const TWayPointList& walls) {
  const TWayPoint* q = nullptr;
  for (const TWayPointPtr& point : walls) {
    const TWayPoint* p = point.get();
    if (q && p->id > 0) {
      segments_.push_back({static_cast<float>(std::min(p->x, q->x)), static_cast<float>(std::min(p->y, q->y)),
                           static_cast<float>(std::max(p->x, q->x)), static_cast<float>(std::max(p->y, q->y)), p, q});
    }
    q = p;
  }
  // Counted first, then filled: one block of indices for the whole grid.
  std::vector<int> count(kCellsW * kCellsH + 1, 0);
  auto eachCell = [](const Segment& s, auto&& visit) {
    for (int cy = CellY(s.top - kBoxMargin); cy <= CellY(s.bottom + kBoxMargin); ++cy) {
      for (int cx = CellX(s.left - kBoxMargin); cx <= CellX(s.right + kBoxMargin); ++cx) visit(cy * kCellsW + cx);
    }
  };
  for (const Segment& s : segments_) eachCell(s, [&count](int cell) { ++count[static_cast<size_t>(cell) + 1]; });
  for (size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
  cellStart_ = count;
  items_.resize(static_cast<size_t>(count.back()));
  for (size_t i = 0; i < segments_.size(); ++i) {
    eachCell(segments_[i], [&](int cell) { items_[static_cast<size_t>(count[static_cast<size_t>(cell)]++)] = static_cast<int>(i); });
  }
}

WallCrossing WallGrid::FirstCrossed(float x1, float y1, float x2, float y2) const {
  const Box move = MoveBox(x1, y1, x2, y2);
  int first = -1;
  for (int cy = CellY(move.top); cy <= CellY(move.bottom); ++cy) {
    for (int cx = CellX(move.left); cx <= CellX(move.right); ++cx) {
      const auto cell = static_cast<size_t>(cy * kCellsW + cx);
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const int i = items_[static_cast<size_t>(k)];
        // Cells list their segments in order: later ones cannot come first.
        if (first >= 0 && i >= first) break;
        const Segment& s = segments_[static_cast<size_t>(i)];
        if (s.right >= move.left && s.left <= move.right && s.bottom >= move.top && s.top <= move.bottom &&
            Crosses(*s.p, *s.q, x1, y1, x2, y2)) {
          first = i;
          break;
        }
      }
    }
  }
  if (first < 0) return {};
  const Segment& s = segments_[static_cast<size_t>(first)];
  return {s.p, s.q};
}
