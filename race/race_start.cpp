#include "race/race_start.h"

#include "race/car.h"
#include "race/weapon.h"

void ResetRace(TRaceWorld& world, int clock) {
  TCar::ResetCarsAll(world, 0);
  TCar::ResetStartingPositions(world);
  // The weapons' expiry explosions belong to the race that left them.
  TWeapon::ClearAll(world);
  world.events.clear();
  world.clock = clock;
  world.racestarttime = clock;
  world.gridstarttime = 0;
}
