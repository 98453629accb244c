#pragma once
// The track's wall segments sorted into square cells, so that a short move
// is tested against the few walls near it rather than all of them. Built
// from the wall points as they are; it does not follow later changes.
#include <vector>

#include "track/track.h"

// A wall segment: from the point before `p` in the wall list to `p`.
struct WallCrossing {
  const TWayPoint* p = nullptr;  // the later point of the segment
  const TWayPoint* q = nullptr;  // the point before it
};

// The first segment, in wall-list order, crossed by the move from
// (x1, y1) to (x2, y2); none (null points) when no wall is crossed. A point
// with id 0 starts a new wall and so joins nothing.
WallCrossing FirstWallCrossed(const TWayPointList& walls, float x1, float y1, float x2, float y2);

class WallGrid {
public:
  explicit WallGrid(const TWayPointList& walls);
  // The same answer as FirstWallCrossed on the walls it was built from.
  WallCrossing FirstCrossed(float x1, float y1, float x2, float y2) const;

private:
  struct Segment {
    float left, top, right, bottom;  // its box
    const TWayPoint* p;
    const TWayPoint* q;
  };
  std::vector<Segment> segments_;  // in list order
  std::vector<int> cellStart_;     // segments of cell c: items_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<int> items_;         // indices into segments_, ascending within a cell
};
