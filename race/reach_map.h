#pragma once
// Squares of the track marked wherever something may lie within reach, so
// that a shot far from every ship and trap (most of them) can tell with one
// look that it need not search for any.
#include <cstddef>
#include <cstdint>
#include <vector>

class ReachMap {
public:
  // Covers [0, width) x [0, height) in squares `cell` pixels wide.
  ReachMap(double width, double height, double cell);

  // Every point nearer than `reach` to (x, y) gets the flags.
  void Mark(double x, double y, double reach, uint8_t flags);
  // The flags that may apply at (x, y): those marked on its square, and
  // every flag off the map, where nothing is ruled out.
  uint8_t At(double x, double y) const {
    const double cx = x * inverseCell_, cy = y * inverseCell_;
    // NaN fails these too.
    if (!(cx >= 0 && cy >= 0 && cx < cols_ && cy < rows_)) return 0xff;
    return squares_[static_cast<size_t>(cy) * static_cast<size_t>(cols_) + static_cast<size_t>(cx)] | everywhere_;
  }

private:
  double inverseCell_;
  int cols_, rows_;
  std::vector<uint8_t> squares_;
  uint8_t everywhere_ = 0;  // flags of things with no place on the map (NaN)
};
