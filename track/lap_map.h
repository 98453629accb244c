#pragma once
// How far along its lap a ship is: distance along the track's first racing
// line, measured from where the line crosses the checkpoint the ship passed
// last and looking only at the stretch of line up to the next checkpoint,
// so a ship is never placed on the other pass of a crossing. The race order
// ranks ships level on laps and checkpoints by it.
#include <cstdint>
#include <vector>

class TTrack;

class TLapMap {
public:
  // Brings the map up to date with the track's lines (cheap when nothing
  // changed).
  void Refresh(const TTrack& track);
  // Distance along the line from checkpoint `checkpoint`'s crossing to the
  // point of the stretch up to the next checkpoint nearest (x, y); 0..the
  // stretch's length. Checkpoint 0 (not yet over the start line) counts as
  // the last one. 0 without a usable racing line.
  double Along(int checkpoint, double x, double y) const;
  // The same measured from the start line's crossing: 0..Length().
  double FromStart(int checkpoint, double x, double y) const;
  double Length() const { return length_; }

private:
  struct Crossing {
    int segment = 0;   // the segment of the line it lies on
    double arc = 0;    // distance along the line from its first point
  };
  uint64_t fingerprint_ = 0;
  std::vector<double> px_, py_;   // the line's points, a closed loop
  std::vector<double> start_;     // distance along the line at each point
  double length_ = 0;
  std::vector<Crossing> crossings_;  // per checkpoint id - 1
};
