// What eliminator and survival races do when a ship completes a lap. Both
// end the race early by lowering the track's lap count to the lap just
// completed once one ship is left.
#include <algorithm>

#include "race/car.h"
#include "shell/globals.h"
#include "track/track.h"

namespace {

constexpr int kEliminator = 3;
constexpr int kSurvival = 4;
// The repair a surviving ship earns with each lap.
constexpr double kSurvivalRepair = 5;

int ShipsAlive() {
  if (!l_Cars) return 0;
  return static_cast<int>(std::count_if(l_Cars->begin(), l_Cars->end(), [](const TCarPtr& c) { return c->damage < 100; }));
}

}  // namespace

void TCar::ApplyRaceTypeRules() {
  TTrack& track = *g_CurrentTrack;
  if (g_RaceType == kEliminator) {
    // When the second-to-last living ship completes a lap, the last one is
    // out. Positions are those of the end of the previous update.
    const int alive = ShipsAlive();
    if (position != alive - 1) return;
    for (const auto& car : *l_Cars) {
      if (car->position == alive) car->AddDamage(100, 1);
    }
    if (alive == 2) track.totallaps = lapscomplete;
  } else if (g_RaceType == kSurvival) {
    if (damage < 100) damage = std::max(0.0, damage - kSurvivalRepair);
    if (ShipsAlive() == 1) track.totallaps = lapscomplete;
  }
}
