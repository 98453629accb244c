// A race started the game's way, after another race, records a run that
// racesim plays back as the same race: the session's start (its seed, the
// roster the race before left, the player's ship) and the player's controls
// are all it takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "progress/ship_stats.h"
#include "race/car.h"
#include "race/run_file.h"
#include "session/race_engine_hook.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "tools/racesim/race_sim.h"
#include "tools/racesim/steady_driver.h"
#include "track/track.h"

namespace {

struct Finish {
  int id = 0, laps = 0, finishTime = 0, bestLap = 0;
  double damage = 0;
  bool operator==(const Finish&) const = default;
};

void PrintTo(const Finish& f, std::ostream* os) {
  *os << "ship " << f.id << ": " << f.laps << " laps, " << f.finishTime << " ms, best " << f.bestLap << ", damage "
      << f.damage;
}

std::vector<Finish> TableOf(const racesim::RaceOutcome& outcome) {
  std::vector<Finish> table;
  for (const racesim::ShipResult& s : outcome.ships) table.push_back({s.id, s.laps, s.finishTime, s.bestLap, s.damage});
  return table;
}

bool AllOver() {
  for (const TCarPtr& car : g_Race.cars) {
    if (car->RaceIsOver() == 0) return false;
  }
  return true;
}

TEST(GameRun, ARaceStartedByTheSessionPlaysBackInRacesim) {
  racesim::Simulator sim;
  std::string error;
  ASSERT_TRUE(sim.Prepare(QUORBIT_DATA_DIR, error)) << error;
  // A race before this one left its order, times and pickups behind: the
  // game's ships take them over.
  ASSERT_FALSE(sim.Run(racesim::SimOptions(), 4, error).ships.empty()) << error;
  g_Race.cars.clear();
  for (const TCarPtr& before : sim.World().cars) {
    TCar::Create(g_Race, 0, before->id, ReadShipStats(before->id));
    TCar& car = *g_Race.cars.back();
    car.lastpickup = before->lastpickup;
    car.racefinishtime = before->racefinishtime;
    car.finishcrossing = before->finishcrossing;
  }
  g_CurrentTrack = TTrack::Create();
  ASSERT_TRUE(g_CurrentTrack);

  // The game's road to a race: the player picks ship 5, the roster is reset
  // for it, the session starts the race and the engine runs it.
  g_RaceType = 1;
  g_Difficulty = 3;
  g_Laps = 2;
  TCar::SetHumanRacer(g_Race, 5);
  TCar::ResetCarsAll(g_Race, 0);
  std::vector<Finish> played;
  racesim::SteadyDriver driver;
  SetRaceEngine([&] {
    const TCarPtr player = g_Race.ShipById(5);
    for (int update = 0; update < 20000 && !AllOver(); ++update) {
      driver.Look(*player);
      StepRace(driver.Controls());
    }
  });
  const bool raced = StartRace("Yuurot");
  SetRaceEngine(nullptr);
  ASSERT_TRUE(raced);
  ASSERT_TRUE(AllOver());
  g_Race.Sort(TShipOrder::kFinish);
  for (const TCarPtr& car : g_Race.cars) {
    played.push_back({car->id, car->lapscomplete, car->racefinishtime, car->bestlaptime, car->damage});
  }

  // The run, through its file, in racesim.
  const TRunFile recorded = g_RaceRun;
  EXPECT_EQ(recorded.start.playership, 5);
  EXPECT_EQ(recorded.start.roster.size(), 12u);
  const auto run = DecodeRun(EncodeRun(recorded), error);
  ASSERT_TRUE(run) << error;
  const racesim::RaceOutcome replayed = sim.Replay(*run, error);
  ASSERT_EQ(replayed.ships.size(), 12u) << error;
  EXPECT_EQ(TableOf(replayed), played);
  g_Race.cars.clear();
  g_Race.track.reset();
  g_CurrentTrack.reset();
}

}  // namespace
