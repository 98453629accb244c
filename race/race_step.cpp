/*
 * Runs one fixed race update in a set order and hands back the events it collected.
 */
#include "race/race_step.h"

#include <utility>

#include "race/car.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "track/track.h"

TRaceEvents Step(TRaceWorld& world, const TShipControls& player) {
  world.events.clear();
  if (!world.track) return {};
  world.clock += g_UpdateStep;
  if (world.racestatus == 0) StepCountdown(world);
  TCar::UpdateAll(world, player);
  TWeapon::UpdateAll(world);
  TCar::RecordFramesAll(world);
  // Hands the events out and leaves the world's list empty.
  return std::exchange(world.events, {});
}
