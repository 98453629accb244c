// What eliminator and survival races do when a ship completes a lap, and
// the end of a survival race. Both end the race early by lowering the
// race's lap count once one ship is left.
#include <algorithm>

#include "race/car.h"
#include "race/ship_tuning.h"
#include "track/track.h"

namespace {

constexpr int kEliminator = 3;
constexpr int kSurvival = 4;
int ShipsAlive(const TRaceWorld& world) {
  return static_cast<int>(
      std::count_if(world.cars.begin(), world.cars.end(), [](const TCarPtr& c) { return c->damage < 100; }));
}

}  // namespace

void TCar::ApplyRaceTypeRules() {
  if (world->type == kEliminator) {
    // When the second-to-last living ship completes a lap, the last one is
    // out. Positions are those of the end of the previous update.
    const int alive = ShipsAlive(*world);
    if (position != alive - 1) return;
    for (const auto& car : world->cars) {
      if (car->position == alive) car->AddDamage(100, 1);
    }
    if (alive == 2) world->totallaps = lapscomplete;
  } else if (world->type == kSurvival) {
    // Every lap wears a ship more than the one before, so the last ship
    // standing is found within minutes whatever the weapons do.
    AddDamage(static_cast<float>(lapscomplete * g_ShipTuning.damage_survival), 1);
    EndSurvivalWithLastShip();
  }
}

void TCar::EndSurvivalWithLastShip() const {
  if (world->type != kSurvival || ShipsAlive(*world) != 1) return;
  // Its race is over at once, before anything can wreck it too.
  for (const auto& car : world->cars) {
    if (car->damage < 100) world->totallaps = car->lapscomplete;
  }
}
