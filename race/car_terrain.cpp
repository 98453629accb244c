// What lies under a ship.
#include <string>

#include "race/car.h"
#include "track/track.h"
#include "track/track_terrain.h"

int TCar::GetTerrain(int level, float px, float py) const {
  if (!world || !world->track) return kTerrainBlank;
  const int kind = TrackTerrainAt(*world->track, level, px, py);
  // No pit stops in eliminator and survival races: the pit lane is tarmac there.
  if (kind == kTerrainPitLane && (world->type == 3 || world->type == 4)) return kTerrainTarmac;
  return kind;
}

std::string TCar::GetTerrainString(int terrain) {
  switch (terrain) {
    case 0:
      return "Blank";
    case 1:
      return "Tarmac";
    case 2:
      return "PitLane";
    default:
      return "";
  }
}
