#include "tests/race/stock_race.h"

#include "progress/ship_stats.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/race_step.h"
#include "session/play_mode.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "track/track.h"

void StockRaceTest::StartRace(bool playerOnPole) {
  ASSERT_TRUE(InstallStartingDatabase(temp_.Path() + "QB.db"));
  ASSERT_EQ(g_Database.Open(temp_.Path() + "QB.db", 1), 0);
  savedTuning_ = g_ShipTuning;
  LoadShipTuning();
  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  // The track's loading starts the race's clock from the game's.
  g_GameClock = 100000;
  g_Race.type = g_RaceType = 1;
  g_Race.difficulty = g_Difficulty = 1;
  g_Race.random.Seed(1);
  g_Race.cars.clear();
  for (int i = 1; i <= 12; ++i) TCar::Create(g_Race, 0, i, ReadShipStats(i));
  TCar::SetHumanRacer(g_Race, 1);
  TCar::ResetCarsAll(g_Race, 1);
  for (const auto& car : g_Race.cars) car->racefinishtime = 1000 * (playerOnPole ? car->id : 13 - car->id);
  g_CurrentTrack = TTrack::Create();
  g_Race.track = g_CurrentTrack;
  g_PlayMode = TPlayMode::kRacing;
  ASSERT_TRUE(LoadTrack(*g_CurrentTrack, "Lazcon", 0));
  g_Race.racestatus = 1;
  g_Race.racestarttime = g_Race.clock;
}

void StockRaceTest::TearDown() {
  g_Race.cars.clear();
  g_CurrentTrack.reset();
  g_Race.track.reset();
  g_Database.Close();
  g_ShipTuning = savedTuning_;
  g_Difficulty = 1;
  g_RaceType = 0;
}

void StockRaceTest::Hold(std::initializer_list<int> held) {
  int bits = 0;
  for (const int b : held) bits |= b;
  controls_ = TShipControls::FromBits(static_cast<uint8_t>(bits));
}

void StockRaceTest::Run(int updates) {
  for (int i = 0; i < updates; ++i) {
    const TRaceEvents events = Step(g_Race, controls_);
    events_.insert(events_.end(), events.begin(), events.end());
  }
}
