// One fixed update of all twelve ships on a stock track (target: 20 us or
// less): motion, walls, ship contacts and checkpoint lines. The player's
// ship flies along the grid, bumping into the ships that wait there, as they
// do until their pilots exist.
#include <benchmark/benchmark.h>

#include "bench/support/stock_race.h"
#include "fx/particle.h"
#include "race/car.h"
#include "session/race_session.h"
#include "shell/globals.h"

namespace {

void BM_CarUpdateAll(benchmark::State& state) {
  TRaceWorld world;
  if (!SetUpStockRace("car-update", world)) {
    state.SkipWithError("could not set up the race (data folder, database or track)");
    return;
  }
  for (const TCarPtr& car : world.cars) car->controller = 0;
  int step = 0;
  for (auto _ : state) {
    if (++step % 6000 == 0) {
      state.PauseTiming();
      TCar::ResetCarsAll(world, 1);
      TCar::ResetStartingPositions(world);
      state.ResumeTiming();
    }
    world.clock += g_UpdateStep;
    TCar::UpdateAll(world, {});
    // What the game does with every update besides the rules: the same work
    // this benchmark has always timed.
    UpdateShipEffects(world);
    world.events.clear();
  }
  TParticle::ClearAll();
  TearDownStockRace(world);
}
BENCHMARK(BM_CarUpdateAll);

}  // namespace
