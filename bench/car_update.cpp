// One fixed update of all twelve ships on a stock track (target: 20 us or
// less): motion, walls, ship contacts and checkpoint lines. The player's
// ship flies along the grid, bumping into the ships that wait there, as they
// do until their pilots exist.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "fx/particle.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "track/track.h"

namespace {

void PrepareRace() {
  if (chdir(QUORBIT_DATA_DIR) != 0) return;
  LoadShipTuning();
  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  g_GameClock = 100000;
  g_RaceType = 1;
  l_Cars.reset();
  for (int i = 1; i <= 12; ++i) TCar::Create(0, i);
  TCar::SetHumanRacer(1);
  TCar::ResetCarsAll(1);
  g_CurrentTrack = TTrack::Create();
  g_CurrentTrack->mode = 2;
  g_CurrentTrack->LoadTrack("Lazcon", 0);
  g_CurrentTrack->racestatus = 1;
}

void BM_CarUpdateAll(benchmark::State& state) {
  PrepareRace();
  for (const TCarPtr& car : *l_Cars) car->controller = 0;
  int step = 0;
  for (auto _ : state) {
    if (++step % 6000 == 0) {
      state.PauseTiming();
      TCar::ResetCarsAll(1);
      TCar::ResetStartingPositions();
      state.ResumeTiming();
    }
    g_GameClock += g_UpdateStep;
    TCar::UpdateAll();
  }
  TParticle::ClearAll();
}
BENCHMARK(BM_CarUpdateAll);

}  // namespace
