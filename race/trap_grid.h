#pragma once
// The mines and bombs of one weapon update, bucketed by area so that a shot
// looks only at those near it instead of every one on the track. Finds
// exactly what a walk over them in list order finds.
#include <vector>

class TrapGrid {
public:
  struct Trap {
    float x = 0, y = 0;
    int firedby = 0;
    bool mine = false;    // else a bomb
    bool moving = false;  // a mine with a speed of its own
    bool live = true;     // still in play
  };

  // Takes the traps in list order and buckets those that stay put; moving
  // ones are looked at by every search. A trap's place in the list is its
  // index in Traps().
  explicit TrapGrid(std::vector<Trap> traps);

  // Live flags and moving traps' positions are the caller's to keep up;
  // a trap that stays put must stay where it was bucketed.
  std::vector<Trap>& Traps() { return traps_; }

  // The trap a shot of ship `firedby` at (x, y) sets off: the first live
  // mine of another ship nearer than `reach`, else the first live bomb
  // nearer than `reach`, whoever dropped it; -1 when there is none.
  int Find(float x, float y, int firedby, double reach) const;

private:
  int CellX(double x) const;
  int CellY(double y) const;

  std::vector<Trap> traps_;
  std::vector<int> moving_;  // indexes of the moving traps
  double originX_ = 0, originY_ = 0;
  double inverseCell_ = 0;  // of the bucket size
  int cols_ = 0, rows_ = 0;
  // Bucket c holds members_[start_[c]] up to members_[start_[c + 1]].
  std::vector<int> start_;
  std::vector<int> members_;
};
