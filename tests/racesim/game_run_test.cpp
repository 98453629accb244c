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
#include "race/online_ghost.h"
#include "session/online_ghost.h"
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

// The game's road to a race: the player picks a ship, the roster is reset
// for it, the session starts the race and the engine runs it, the steady
// stand-in flying the player's ship. The ships in finishing order.
std::vector<Finish> RaceTheGameWay(const std::string& track, int playerShip) {
  TCar::SetHumanRacer(g_Race, playerShip);
  TCar::ResetCarsAll(g_Race, 0);
  racesim::SteadyDriver driver;
  SetRaceEngine([&] {
    const TCarPtr player = g_Race.ShipById(playerShip);
    for (int update = 0; update < 20000 && !AllOver(); ++update) {
      driver.Look(*player);
      StepRace(driver.Controls());
    }
  });
  const bool raced = StartRace(track);
  SetRaceEngine(nullptr);
  EXPECT_TRUE(raced);
  EXPECT_TRUE(AllOver());
  g_Race.Sort(TShipOrder::kFinish);
  std::vector<Finish> played;
  for (const TCarPtr& car : g_Race.cars) {
    played.push_back({car->id, car->lapscomplete, car->racefinishtime, car->bestlaptime, car->damage});
  }
  return played;
}

// The game's twelve ships and track, the ships as `before` left them.
void MakeGameShips(const TRaceWorld& before) {
  g_Race.cars.clear();
  for (const TCarPtr& ship : before.cars) {
    TCar::Create(g_Race, 0, ship->id, ReadShipStats(ship->id));
    TCar& car = *g_Race.cars.back();
    car.lastpickup = ship->lastpickup;
    car.racefinishtime = ship->racefinishtime;
    car.finishcrossing = ship->finishcrossing;
  }
  g_CurrentTrack = TTrack::Create();
}

TEST(GameRun, ARaceStartedByTheSessionPlaysBackInRacesim) {
  racesim::Simulator sim;
  std::string error;
  ASSERT_TRUE(sim.Prepare(QUORBIT_DATA_DIR, error)) << error;
  // A race before this one left its order, times and pickups behind: the
  // game's ships take them over.
  ASSERT_FALSE(sim.Run(racesim::SimOptions(), 4, error).ships.empty()) << error;
  MakeGameShips(sim.World());
  ASSERT_TRUE(g_CurrentTrack);

  g_RaceType = 1;
  g_Difficulty = 3;
  g_Laps = 2;
  const std::vector<Finish> played = RaceTheGameWay("Yuurot", 5);
  ASSERT_FALSE(played.empty());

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

// A leaderboard time's run kept as the online ghost: the next race on its
// track replays it first, headless, and the ghost then flies exactly where
// its ship went, while the live race is the one its own run says (the
// ghost's race left nothing behind).
TEST(GameRun, AnOnlineGhostFliesItsRunAndLeavesTheRaceAlone) {
  racesim::Simulator sim;
  std::string error;
  ASSERT_TRUE(sim.Prepare(QUORBIT_DATA_DIR, error)) << error;
  racesim::SimOptions options;
  options.track = "Yuurot";
  options.laps = 2;
  options.steadyPlayer = true;
  std::vector<TGhostPoint> flown;
  sim.OnStep([&] {
    const TCarPtr ship = sim.World().ShipById(1);
    flown.push_back({static_cast<float>(ship->x), static_cast<float>(ship->y), ship->direction});
  });
  const racesim::RaceOutcome ghostRace = sim.Run(options, 9, error);
  sim.OnStep(nullptr);
  ASSERT_FALSE(ghostRace.ships.empty()) << error;
  const std::vector<uint8_t> ghostFile = EncodeRun(ghostRace.run);
  ASSERT_TRUE(KeepOnlineGhost(ghostFile, error)) << error;
  ASSERT_FALSE(KeepOnlineGhost(std::vector<uint8_t>{'Q', 'R', 'U', 'N'}, error));  // no run: the kept one stays
  MakeGameShips(sim.World());
  ASSERT_TRUE(g_CurrentTrack);

  g_RaceType = 1;
  g_Difficulty = 2;
  g_Laps = 2;
  const std::vector<Finish> played = RaceTheGameWay("Yuurot", 5);

  const TOnlineGhost& ghost = g_Race.onlineghost;
  ASSERT_TRUE(ghost.Active());
  EXPECT_EQ(ghost.shipid, 1);
  ASSERT_LE(ghost.path.size(), flown.size());
  EXPECT_GT(ghost.path.size(), 1000u);
  for (size_t i = 0; i < ghost.path.size(); ++i) {
    ASSERT_EQ(ghost.path[i].x, flown[i].x) << "update " << i;
    ASSERT_EQ(ghost.path[i].y, flown[i].y) << "update " << i;
  }
  // The gap was kept as the player passed the lines the ghost passed.
  EXPECT_TRUE(ghost.Gap());
  EXPECT_GT(ghost.playerReached.size(), 10u);

  const auto run = DecodeRun(EncodeRun(g_RaceRun), error);
  ASSERT_TRUE(run) << error;
  const racesim::RaceOutcome replayed = sim.Replay(*run, error);
  ASSERT_EQ(replayed.ships.size(), 12u) << error;
  EXPECT_EQ(TableOf(replayed), played);

  // A race of another lap count has no ghost.
  g_Laps = 1;
  TCar::ResetCarsAll(g_Race, 0);
  SetRaceEngine([] {});
  ASSERT_TRUE(StartRace("Yuurot"));
  SetRaceEngine(nullptr);
  EXPECT_FALSE(g_Race.onlineghost.Active());
  g_Race.cars.clear();
  g_Race.track.reset();
  g_CurrentTrack.reset();
}

}  // namespace
