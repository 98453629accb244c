#pragma once
// Checks that a track is fit to race: what trackbuild --check reports.
#include <string>
#include <vector>

#include "track/track.h"

namespace trackbuild {

// Every fault found, one line each, starting with what it concerns:
// "grid", "checkpoint", "racing line", "pit line", "wall" or "pad". Empty
// when the track passes. The track needs a tile set with terrain patterns.
//  - grid: each starting-grid tile anchored exactly once;
//  - checkpoint: at least one line, ids 1..n in list order, each line's
//    middle on the road and both its ends off it;
//  - racing line: at least one line with points, none with a single point;
//    each on tarmac all the way round (back to its first point) and crossing
//    the checkpoint lines once each per lap, in order;
//  - pit line: on pit lane or tarmac;
//  - wall: no wall segment crosses a racing line or the pit line;
//  - pad: boost and weapon pads lie on the road.
std::vector<std::string> CheckTrack(const TTrack& track);

}  // namespace trackbuild
