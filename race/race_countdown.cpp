// Before the start: the countdown numbers and the start signal, counted in
// race updates from the first update on the grid.
#include <cstddef>

#include "race/car.h"
#include "race/race_step.h"
#include "shell/globals.h"
#include "track/track.h"

int g_CountdownStep = 3;

namespace {

// The numbers come in the second half of the pre-start.
constexpr int kThreeMs = 3000;
constexpr int kTwoMs = 4000;
constexpr int kOneMs = 5000;

}  // namespace

void StepCountdown(TTrack& track, TRaceEvents& events) {
  const int clock = g_GameClock;
  if (track.gridstarttime == 0) track.gridstarttime = clock;
  // The player's ship glows on the grid until the start.
  if (const TCarPtr human = TCar::SelectPlayersShip()) human->shieldalpha = 1.0f;
  const int numbers[] = {3, 2, 1};
  const int due[] = {kThreeMs, kTwoMs, kOneMs};
  for (size_t i = 0; i < 3; ++i) {
    if (g_CountdownStep == numbers[i] && clock > track.gridstarttime + due[i]) {
      events.push_back({TRaceEventKind::kCountdown, 0, numbers[i]});
      g_CountdownStep = numbers[i] - 1;
    }
  }
  if (g_CountdownStep != 0 || clock <= track.gridstarttime + kCountdownMs) return;
  events.push_back({TRaceEventKind::kStart, 0, 0});
  g_CountdownStep = 3;
  track.racestatus = 1;
  track.racestarttime = clock;
}

void SignalStartNow(TTrack& track) {
  if (track.racestatus != 0) return;
  g_CountdownStep = 0;
  track.gridstarttime = g_GameClock - kCountdownMs;
}

