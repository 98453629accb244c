#include "race/trap_grid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// A shot's reach of 20 then meets one bucket, seldom four.
constexpr double kCell = 128;
// Buckets per trap at most: a few traps strewn over the track get a few
// large buckets rather than thousands of empty ones to clear and count
// every update (and to miss the cache on every search).
constexpr double kCellsPerTrap = 4;
constexpr double kMinCells = 16;

// The cell of an offset from the grid's origin, clamped to the grid: a
// point outside it is searched from the nearest edge cell, which holds
// every trap that could be in reach. Traps and searches go through the same
// steps, so the rounding of the product is no matter.
int CellOf(double offset, double inverseCell, int count) {
  const double c = offset * inverseCell;
  if (!(c > 0)) return 0;  // NaN too
  return c >= count - 1 ? count - 1 : static_cast<int>(c);  // c > 0: truncation is the floor
}

}  // namespace

TrapGrid::TrapGrid(std::vector<Trap> traps) : traps_(std::move(traps)) {
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (size_t i = 0; i < traps_.size(); ++i) {
    const Trap& t = traps_[i];
    if (t.moving) {
      moving_.push_back(static_cast<int>(i));
      continue;
    }
    if (!any || t.x < minX) minX = t.x;
    if (!any || t.x > maxX) maxX = t.x;
    if (!any || t.y < minY) minY = t.y;
    if (!any || t.y > maxY) maxY = t.y;
    any = true;
  }
  if (!any) return;
  originX_ = minX;
  originY_ = minY;
  // Far-flung (or non-finite) positions get larger buckets, down to one.
  const double width = maxX - minX, height = maxY - minY;
  if (!std::isfinite(width) || !std::isfinite(height)) {
    cols_ = rows_ = 1;
  } else {
    double cell = kCell;
    const auto count = [&cell](double extent) { return std::floor(extent / cell) + 1; };
    const double maxCells = std::max(kMinCells, kCellsPerTrap * static_cast<double>(traps_.size()));
    while (count(width) * count(height) > maxCells) cell *= 2;
    cols_ = static_cast<int>(count(width));
    rows_ = static_cast<int>(count(height));
    inverseCell_ = 1 / cell;
  }
  // Counted into place: each bucket's traps together, in list order.
  start_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_) + 1, 0);
  std::vector<int> cellOf(traps_.size(), -1);
  for (size_t i = 0; i < traps_.size(); ++i) {
    if (traps_[i].moving) continue;
    cellOf[i] = CellY(traps_[i].y) * cols_ + CellX(traps_[i].x);
    ++start_[static_cast<size_t>(cellOf[i]) + 1];
  }
  for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  members_.resize(traps_.size() - moving_.size());
  std::vector<int> fill(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < traps_.size(); ++i) {
    if (cellOf[i] >= 0) members_[static_cast<size_t>(fill[static_cast<size_t>(cellOf[i])]++)] = static_cast<int>(i);
  }
}

int TrapGrid::CellX(double x) const { return CellOf(x - originX_, inverseCell_, cols_); }
int TrapGrid::CellY(double y) const { return CellOf(y - originY_, inverseCell_, rows_); }

int TrapGrid::Find(float x, float y, int firedby, double reach) const {
  int mine = INT_MAX, bomb = INT_MAX;
  const auto look = [&](int i) {
    const Trap& t = traps_[static_cast<size_t>(i)];
    if (!t.live || i >= (t.mine ? mine : bomb) || (t.mine && t.firedby == firedby)) return;
    const double dx = static_cast<double>(t.x) - x, dy = static_cast<double>(t.y) - y;
    if (dx * dx + dy * dy < reach * reach) (t.mine ? mine : bomb) = i;
  };
  if (cols_ > 0) {
    const int x0 = CellX(x - reach), x1 = CellX(x + reach);
    const int y0 = CellY(y - reach), y1 = CellY(y + reach);
    for (int cy = y0; cy <= y1; ++cy) {
      for (int cx = x0; cx <= x1; ++cx) {
        const size_t c = static_cast<size_t>(cy) * static_cast<size_t>(cols_) + static_cast<size_t>(cx);
        for (int k = start_[c]; k < start_[c + 1]; ++k) look(members_[static_cast<size_t>(k)]);
      }
    }
  }
  for (int i : moving_) look(i);
  if (mine != INT_MAX) return mine;
  return bomb != INT_MAX ? bomb : -1;
}
