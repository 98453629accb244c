#pragma once
// Buckets of a track's walls and racing-line points by area, so that a ship
// looks only at the few near it instead of the whole track every update.
// Answers are exactly those of a walk over the whole list, ties and list
// order included. A grid notices when its list is replaced, grows or shrinks
// and is then rebuilt; points moved in place need Clear().
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "track/track_types.h"

using TWayPointList = std::vector<TWayPointPtr>;

class TTrackGrid {
public:
  // Forgets the buckets; the next use rebuilds them.
  void Clear() { source_ = {}; }

protected:
  // The buckets of the list's points (as wall ends or line points).
  bool Current(const TWayPointList& list) const { return source_ == Source::Of(list); }
  void Layout(const TWayPointList& list, int cellSize);
  // Buckets are a power of two wide, so the product is the quotient itself
  // (and a good deal quicker: every step of every ship and shot asks).
  int CellX(double x) const { return std::clamp(static_cast<int>((x - originX_) * inverseCell_), 0, cols_ - 1); }
  int CellY(double y) const { return std::clamp(static_cast<int>((y - originY_) * inverseCell_), 0, rows_ - 1); }
  std::vector<int>& Bucket(int cx, int cy) { return buckets_[static_cast<size_t>(cy * cols_ + cx)]; }
  const std::vector<int>& Bucket(int cx, int cy) const { return buckets_[static_cast<size_t>(cy * cols_ + cx)]; }

  double originX_ = 0, originY_ = 0;
  int cell_ = 1, cols_ = 0, rows_ = 0;
  double inverseCell_ = 1;
  std::vector<std::vector<int>> buckets_;

private:
  // What the buckets were made from: enough to tell a list that was
  // replaced, or that had points added or removed (the end points' values
  // too, as a point made after one was removed may reuse its memory).
  struct Source {
    const void* data = nullptr;
    size_t size = 0;
    const TWayPoint* front = nullptr;
    const TWayPoint* back = nullptr;
    TWayPoint frontValue, backValue;
    static Source Of(const TWayPointList& list);
    bool operator==(const Source&) const = default;
  };
  Source source_;
};

// Wall segments: segment i joins point i-1 to point i of the wall list, for
// every i > 0 whose point does not start a new wall (id 0).
class TWallGrid : public TTrackGrid {
public:
  // A segment's ends, point i then point i - 1, packed for quick reading.
  // Track coordinates are small whole numbers: as floats they are exact.
  struct Ends {
    float px, py, qx, qy;
  };

  void Refresh(const TWayPointList& walls);
  // How far, in whole pixels and at most kClearanceReach, every point of the
  // small square around (x, y) lies from the nearest wall; 0 away from the
  // walls' area. A move from (x, y) shorter than that reaches no wall, so
  // shots out in the open need not look at any.
  int Clearance(double x, double y) const {
    const double cx = (x - originX_) * kInverseClearCell, cy = (y - originY_) * kInverseClearCell;
    // NaN fails these too.
    if (!(cx >= 0 && cy >= 0 && cx < clearCols_ && cy < clearRows_)) return 0;
    return clearance_[static_cast<size_t>(cy) * static_cast<size_t>(clearCols_) + static_cast<size_t>(cx)];
  }
  static constexpr int kClearanceReach = 64;
  // Calls visit(i) for every segment whose bucket meets the box, in
  // ascending list order and each once, until visit returns true.
  template <class Visit>
  void ForEachSegment(double left, double top, double right, double bottom, Visit&& visit) const;
  // Of a segment visited.
  const Ends& SegmentEnds(int i) const { return ends_[static_cast<size_t>(i)]; }

private:
  void MeasureClearance();

  std::vector<int> all_;  // every segment, for boxes spanning many buckets
  std::vector<Ends> ends_;
  // Clearance of each square (kClearCell pixels wide), row by row over the
  // buckets' area.
  static constexpr int kClearCell = 32;
  static constexpr double kInverseClearCell = 1.0 / kClearCell;
  int clearCols_ = 0, clearRows_ = 0;
  std::vector<uint8_t> clearance_;
};

// Points of one racing line.
class TPointGrid : public TTrackGrid {
public:
  void Refresh(const TWayPointList& line);
  // The list's point nearest to (x, y), the first of equally near ones;
  // null for an empty list. The same as TTrack::GetNearestWaypoint.
  TWayPointPtr Nearest(const TWayPointList& line, double x, double y) const;
};

template <class Visit>
void TWallGrid::ForEachSegment(double left, double top, double right, double bottom, Visit&& visit) const {
  if (buckets_.empty()) return;
  const int x0 = CellX(left), x1 = CellX(right), y0 = CellY(top), y1 = CellY(bottom);
  // A box over more than four buckets (a ship thrown far in one step) is
  // rare: walk every segment then.
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4) {
    for (int i : all_)
      if (visit(i)) return;
    return;
  }
  // Most boxes lie in one bucket, whose list is already in order.
  if (x0 == x1 && y0 == y1) {
    for (int i : Bucket(x0, y0))
      if (visit(i)) return;
    return;
  }
  // Merge the buckets' ascending lists, skipping a segment met twice.
  const std::vector<int>* lists[4];
  size_t at[4] = {0, 0, 0, 0};
  int n = 0;
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) lists[n++] = &Bucket(cx, cy);
  int last = -1;
  for (;;) {
    int best = -1;
    for (int k = 0; k < n; ++k) {
      while (at[k] < lists[k]->size() && (*lists[k])[at[k]] <= last) ++at[k];
      if (at[k] < lists[k]->size() && (best < 0 || (*lists[k])[at[k]] < best)) best = (*lists[k])[at[k]];
    }
    if (best < 0 || visit(best)) return;
    last = best;
  }
}
