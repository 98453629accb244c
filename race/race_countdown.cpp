// Before the start: the countdown numbers and the start signal, counted in
// race updates from the first update on the grid.
#include <cstddef>

#include "race/car.h"
#include "race/race_step.h"

namespace {

// The numbers come in the second half of the pre-start.
constexpr int kThreeMs = 3000;
constexpr int kTwoMs = 4000;
constexpr int kOneMs = 5000;

}  // namespace

void StepCountdown(TRaceWorld& world) {
  const int clock = world.clock;
  if (world.gridstarttime == 0) world.gridstarttime = clock;
  // The player's ship glows on the grid until the start.
  if (const TCarPtr human = world.PlayersShip()) human->shieldalpha = 1.0f;
  const int numbers[] = {3, 2, 1};
  const int due[] = {kThreeMs, kTwoMs, kOneMs};
  for (size_t i = 0; i < 3; ++i) {
    if (world.countdown == numbers[i] && clock > world.gridstarttime + due[i]) {
      world.Report(TRaceEventKind::kCountdown, 0, numbers[i]);
      world.countdown = numbers[i] - 1;
    }
  }
  if (world.countdown != 0 || clock <= world.gridstarttime + kCountdownMs) return;
  world.Report(TRaceEventKind::kStart);
  world.countdown = 3;
  world.racestatus = 1;
  world.racestarttime = clock;
}

void SignalStartNow(TRaceWorld& world) {
  if (world.racestatus != 0) return;
  world.countdown = 0;
  world.gridstarttime = world.clock - kCountdownMs;
}

