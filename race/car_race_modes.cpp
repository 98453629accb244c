// What eliminator and survival races do when a ship completes a lap. Both
// end the race early by lowering the track's lap count to the lap just
// completed once one ship is left.
#include <algorithm>

#include "race/car.h"
#include "track/track.h"

namespace {

constexpr int kEliminator = 3;
constexpr int kSurvival = 4;
// The repair a surviving ship earns with each lap.
constexpr double kSurvivalRepair = 5;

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
    if (damage < 100) damage = std::max(0.0, damage - kSurvivalRepair);
    if (ShipsAlive(*world) == 1) world->totallaps = lapscomplete;
  }
}
