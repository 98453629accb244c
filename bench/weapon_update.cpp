// One fixed update of 200 live weapons among the twelve ships on a stock
// track (target: under 50 us): moves, walls, ship hits, mines and bombs,
// expiry and their explosions. The argument is the share of shots in
// percent of the 190 that are not bombs, fired from the ships; the rest are
// mines strewn along the racing lines (the weapon that piles up in a race),
// and ten bombs.
// All shots is the worst case: dozens expire every update, each with an
// explosion of 40 or 80 particles.
// Weapons that expire are replaced between timed updates, so every timed
// update starts with 200.
#include <benchmark/benchmark.h>

#include <ctime>

#include "bench/support/stock_race.h"
#include "fx/particle.h"
#include "platform/random.h"
#include "race/car.h"
#include "race/race_step.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "track/track.h"

namespace {

constexpr size_t kWeapons = 200;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool SetUpRace(TRaceWorld& world) {
  if (!SetUpStockRace("weapon-update", world)) return false;
  // Half a lap of racing spreads the ships along the track.
  for (const TCarPtr& car : world.cars) car->controller = 0;
  for (int i = 0; i < 600; ++i) {
    Step(world, {});
  }
  return true;
}

// Somewhere along a racing line, where earlier laps left their mines.
void PlaceOnTheRoad(const TRaceWorld& world, TWeapon& weapon, plat::Random& random) {
  const TWayPointList& line = world.track->l_waypoints[static_cast<size_t>(random.Rand(0, kRacingLines - 1))];
  if (line.empty()) return;
  const TWayPoint& wp = *line[static_cast<size_t>(random.Rand(0, static_cast<int>(line.size()) - 1))];
  weapon.x = weapon.oldx = static_cast<float>(wp.x + random.Rand(-40, 40));
  weapon.y = weapon.oldy = static_cast<float>(wp.y + random.Rand(-40, 40));
}

// Fires weapons from ships chosen at random until
// the mix is whole again: 10 bombs, the given share of the other 190 shots,
// the rest mines. Wrecked ships are mended so there is always someone to hit.
void TopUp(TRaceWorld& world, int shotPercent) {
  plat::Random& random = plat::GameRandom();
  // Shots that got past the walls fly on for ever, and cost next to nothing
  // out there: take them out so the shots stay where the walls and ships are.
  std::erase_if(world.weapons, [](const TWeaponPtr& w) {
    return w->x < 0 || w->y < 0 || w->x > kTrackW * 256.0f || w->y > kTrackH * 256.0f;
  });
  for (const TCarPtr& car : world.cars) car->damage = 0;
  if (l_Particles.size() > 500) l_Particles.clear();
  const int bombs = 10;
  const int shots = (static_cast<int>(kWeapons) - bombs) * shotPercent / 100;
  const int mines = static_cast<int>(kWeapons) - bombs - shots;
  int count[3] = {};  // mines, bombs, shots
  for (const TWeaponPtr& w : world.weapons) {
    ++count[w->kind == TWeapon::Kind::kMine ? 0 : w->kind == TWeapon::Kind::kBomb ? 1 : 2];
  }
  // Shots leave a ship along its heading, give or take the spread of a
  // triple shot, as they do in a race.
  const auto fire = [&world, &random](auto create) {
    TCar& ship = *(world.cars)[static_cast<size_t>(random.Rand(0, 11))];
    const float heading = ship.direction;
    ship.direction = heading + static_cast<float>(random.Rand(-15, 15));
    auto weapon = create(ship);
    ship.direction = heading;
    return weapon;
  };
  for (; count[0] < mines; ++count[0]) PlaceOnTheRoad(world, *fire(TWeapon_Mine::Create), random);
  for (; count[1] < bombs; ++count[1]) fire(TWeapon_Bomb::Create);
  for (; count[2] < shots; ++count[2]) {
    switch (random.Rand(1, 4)) {
      case 1: fire(TWeapon_Plasma::Create); break;
      case 2: fire(TWeapon_Laser::Create); break;
      case 3: fire(TWeapon_Missile::Create); break;
      default: fire(TWeapon_Cannon::Create); break;
    }
  }
}

void BM_WeaponUpdateAll(benchmark::State& state) {
  TRaceWorld world;
  if (!SetUpRace(world)) {
    state.SkipWithError("could not set up the race (data folder, database or track)");
    return;
  }
  const int shotPercent = static_cast<int>(state.range(0));
  g_Detail = static_cast<int>(state.range(1));
  plat::GameRandom().Seed(1);
  TopUp(world, shotPercent);
  // Timed by hand, in this thread's CPU time: pausing the benchmark's own
  // timer for every top-up would cost more than the update itself, and the
  // wall clock counts whatever else the machine is doing.
  int topUps = 0;
  int sinceTopUp = 0;
  double expired = 0;
  for (auto _ : state) {
    if (world.weapons.size() < kWeapons || ++sinceTopUp % 60 == 0) {
      TopUp(world, shotPercent);
      ++topUps;
    }
    world.clock += g_UpdateStep;
    const size_t before = world.weapons.size();
    const double start = ThreadSeconds();
    TWeapon::UpdateAll(world);
    state.SetIterationTime(ThreadSeconds() - start);
    expired += static_cast<double>(before - world.weapons.size());
  }
  state.counters["expired"] = benchmark::Counter(expired, benchmark::Counter::kAvgIterations);
  state.counters["topups"] = benchmark::Counter(topUps, benchmark::Counter::kAvgIterations);
  TWeapon::ClearAll(world);
  l_Particles.clear();
  TearDownStockRace(world);
}
// Second argument: the detail setting; at 0 no explosion makes particles,
// which leaves the weapons' own work.
BENCHMARK(BM_WeaponUpdateAll)
    ->ArgNames({"shots%", "detail"})
    ->Args({25, 1})
    ->Args({50, 1})
    ->Args({100, 1})
    ->Args({100, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
