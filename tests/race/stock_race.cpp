#include "tests/race/stock_race.h"

#include "progress/ship_stats.h"
#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/race_start.h"
#include "race/race_step.h"
#include "shell/globals.h"
#include "track/track.h"
#include "track/track_store.h"

void StockRaceTest::StartRace(bool playerOnPole) {
  ASSERT_TRUE(InstallStartingDatabase(temp_.Path() + "QB.db"));
  ASSERT_EQ(g_Database.Open(temp_.Path() + "QB.db", 1), 0);
  savedTuning_ = g_ShipTuning;
  LoadShipTuning();
  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  world_.type = 1;
  world_.difficulty = 1;
  world_.random.Seed(1);
  for (int i = 1; i <= 12; ++i) TCar::Create(world_, 0, i, ReadShipStats(i));
  TCar::SetHumanRacer(world_, 1);
  TCar::ResetCarsAll(world_, 1);
  for (const auto& car : world_.cars) car->racefinishtime = 1000 * (playerOnPole ? car->id : 13 - car->id);
  world_.track = TTrack::Create();
  ASSERT_TRUE(world_.track && ReadTrackByName(*world_.track, "Lazcon"));
  world_.laprecord = SQLGetIntWhere("laprecord", "records", "trackname", "Lazcon");
  world_.lapholder = SQLGetStringWhere("lapholder", "records", "trackname", "Lazcon");
  ResetRace(world_, 100000);
  world_.racestatus = 1;
}

void StockRaceTest::TearDown() {
  g_Database.Close();
  g_ShipTuning = savedTuning_;
}

void StockRaceTest::Hold(std::initializer_list<int> held) {
  int bits = 0;
  for (const int b : held) bits |= b;
  controls_ = TShipControls::FromBits(static_cast<uint8_t>(bits));
}

void StockRaceTest::Run(int updates) {
  for (int i = 0; i < updates; ++i) {
    const TRaceEvents events = Step(world_, controls_);
    events_.insert(events_.end(), events.begin(), events.end());
  }
}
