// One fixed update of all twelve ships on a stock track (target: 20 us or
// less): motion, walls, ship contacts and checkpoint lines. The player's
// ship flies along the grid, bumping into the ships that wait there, as they
// do until their pilots exist.
#include <benchmark/benchmark.h>

#include "bench/support/stock_race.h"
#include "fx/particle.h"
#include "race/car.h"
#include "shell/globals.h"

namespace {

void BM_CarUpdateAll(benchmark::State& state) {
  if (!SetUpStockRace("car-update")) {
    state.SkipWithError("could not set up the race (data folder, database or track)");
    return;
  }
  for (const TCarPtr& car : *l_Cars) car->controller = 0;
  int step = 0;
  TRaceEvents events;
  for (auto _ : state) {
    if (++step % 6000 == 0) {
      state.PauseTiming();
      TCar::ResetCarsAll(1);
      TCar::ResetStartingPositions();
      state.ResumeTiming();
    }
    g_GameClock += g_UpdateStep;
    TCar::UpdateAll({}, events);
    events.clear();
  }
  TParticle::ClearAll();
  TearDownStockRace();
}
BENCHMARK(BM_CarUpdateAll);

}  // namespace
