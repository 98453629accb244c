#pragma once
// A rough test drive: one ship flown by a simple model of the computer pilot
// (steer for the next waypoint, lift and brake before bends, the normal
// difficulty's bend speed limit) with the ship's motion rules, round a
// racing line from the starting grid. It shows whether a line can be raced
// at speed without touching a wall before real races are run on it.
#include <string>

#include "track/track.h"

namespace trackbuild {

// The ship: a fast one that turns worst, the hardest to keep off the walls.
struct DriveModel {
  double handling = 5.1;
  double accel = 0.13;
  double topspeed = 10.0;
  double fricTarmac = 0.985;
  double fricGravel = 0.94;
  double fricPit = 0.9;
  double drift = 0.9;
  double comspeed = 4000;  // normal difficulty
  int laps = 2;
  bool pit = false;  // visit the pit lane once, on the first lap
  int maxSteps = 60 * 240;  // four minutes at 60 updates a second

  // The tuning constants from "Settings/Engine.ini" below g_DataDir, where present.
  static DriveModel FromEngineIni();
};

struct DriveResult {
  int wallHits = 0;
  int firstHitX = -1, firstHitY = -1;  // where the first wall hit happened
  int offRoadSteps = 0;
  int firstOffX = -1, firstOffY = -1;  // where the ship first left the road
  int lapSteps = 0;  // steps of the last full lap; 0 when none was finished
  bool finished = false;
  bool pitted = false;  // went down the whole pit lane
};

// Drives racing line `line` (0..9) of the track from grid slot 1; with
// `model.pit` it turns into the pit lane when it passes within 120 of the pit
// line's first point, follows it to its end and rejoins its racing line at
// the nearest waypoint, as a damaged computer ship does.
DriveResult DriveLine(const TTrack& track, int line, const DriveModel& model);

}  // namespace trackbuild
