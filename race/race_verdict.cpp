/*
 * Decides the player's win by scanning every other ship once for survivors and earlier finishers.
 */
#include "race/race_verdict.h"

#include "race/car.h"
#include "race/race_world.h"

bool PlayerWon(const TRaceWorld& world) {
  const TCarPtr player = world.PlayersShip();
  if (!player) return false;
  bool lastStanding = player->damage < 100;
  bool firstHome = player->racefinishtime > 0;
  for (const TCarPtr& car : world.cars) {
    if (car == player) continue;
    if (car->damage < 100) lastStanding = false;
    // A ship that has not finished, or any ship once the verdict is already lost, is skipped;
    // equal finish times go to the lower finishcrossing.
    if (car->racefinishtime <= 0 || !firstHome) continue;
    if (car->racefinishtime < player->racefinishtime ||
        (car->racefinishtime == player->racefinishtime && car->finishcrossing < player->finishcrossing)) {
      firstHome = false;
    }
  }
  return lastStanding || firstHome;
}
