#pragma once
// Checks that a track is fit to race: what trackbuild --check reports and
// what the editor's "Check" button tells the player.
#include <string>
#include <vector>

#include "track/track.h"

namespace trackbuild {

// One fault. `line` is the checkpoint line (from 1) or racing line (0..9)
// it concerns, `id` a checkpoint line's wrong id, (x, y) the world point
// where it shows, `crossings` the checkpoint ids a racing line crosses.
struct Finding {
  enum class Kind {
    kGrid,                // a starting-grid tile missing or laid twice
    kNoCheckpoints,
    kCheckpointId,        // line numbered out of turn
    kCheckpointOffRoad,   // its middle is off the road
    kCheckpointShort,     // an end lies on the road
    kNoRacingLine,
    kRacingLinePoint,     // a line of a single point
    kRacingLineOffRoad,   // leaves the tarmac at (x, y)
    kRacingLineOrder,     // does not cross the checkpoints once each in order
    kWallOnRacingLine,    // a wall crosses it at (x, y)
    kPitLineOffRoad,      // leaves the pit lane and tarmac at (x, y)
    kWallOnPitLine,
    kPadOffRoad,          // the pad at (x, y)
  };
  Kind kind = Kind::kGrid;
  int line = 0;
  int id = 0;
  int x = 0, y = 0;
  std::string crossings;
};

// Every fault found; empty when the track passes. The track needs a tile
// set with terrain patterns.
//  - grid: each starting-grid tile anchored exactly once;
//  - checkpoint: at least one line, ids 1..n in list order, each line's
//    middle on the road and both its ends off it;
//  - racing line: at least one line with points, none with a single point;
//    each on tarmac all the way round (back to its first point) and crossing
//    the checkpoint lines once each per lap, in order;
//  - pit line: on pit lane or tarmac;
//  - wall: no wall segment crosses a racing line or the pit line;
//  - pad: boost and weapon pads lie on the road.
std::vector<Finding> CheckTrack(const TTrack& track);

// The finding as one line for people who build tracks, starting with what
// it concerns: "grid", "checkpoint", "racing line", "pit line", "wall" or
// "pad".
std::string Describe(const Finding& finding);

}  // namespace trackbuild
