#include "race/reach_map.h"

#include <algorithm>
#include <cmath>

namespace {

// Positions are rounded on the way to a square: a pixel more than the reach
// covers that.
constexpr double kSlack = 1;

}  // namespace

ReachMap::ReachMap(double width, double height, double cell)
    : inverseCell_(1 / cell),
      cols_(std::max(1, static_cast<int>(std::ceil(width / cell)))),
      rows_(std::max(1, static_cast<int>(std::ceil(height / cell)))),
      squares_(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), 0) {}

void ReachMap::Mark(double x, double y, double reach, uint8_t flags) {
  const double r = reach + kSlack;
  if (!std::isfinite(x) || !std::isfinite(y)) {
    everywhere_ |= flags;
    return;
  }
  // The squares the box round the reach meets; one wholly off the map needs
  // none, since At answers every flag there.
  const double left = (x - r) * inverseCell_, right = (x + r) * inverseCell_;
  const double top = (y - r) * inverseCell_, bottom = (y + r) * inverseCell_;
  if (right < 0 || bottom < 0 || left >= cols_ || top >= rows_) return;
  const int x0 = static_cast<int>(std::max(0.0, left)), x1 = static_cast<int>(std::min(cols_ - 1.0, right));
  const int y0 = static_cast<int>(std::max(0.0, top)), y1 = static_cast<int>(std::min(rows_ - 1.0, bottom));
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) squares_[static_cast<size_t>(cy) * static_cast<size_t>(cols_) + static_cast<size_t>(cx)] |= flags;
}
