#include "tests/race/stock_race.h"

#include "progress/ship_stats.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/race_step.h"
#include "shell/globals.h"
#include "track/track.h"

void StockRaceTest::StartRace(bool playerOnPole) {
  ASSERT_TRUE(InstallStartingDatabase(temp_.Path() + "QB.db"));
  ASSERT_EQ(g_Database.Open(temp_.Path() + "QB.db", 1), 0);
  savedTuning_ = g_ShipTuning;
  LoadShipTuning();
  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  g_GameClock = 100000;
  g_RaceType = 1;
  g_Difficulty = 1;
  l_Cars.reset();
  for (int i = 1; i <= 12; ++i) TCar::Create(0, i, ReadShipStats(i));
  TCar::SetHumanRacer(1);
  TCar::ResetCarsAll(1);
  for (const auto& car : *l_Cars) car->racefinishtime = 1000 * (playerOnPole ? car->id : 13 - car->id);
  g_CurrentTrack = TTrack::Create();
  g_CurrentTrack->mode = 2;
  ASSERT_TRUE(g_CurrentTrack->LoadTrack("Lazcon", 0));
  g_CurrentTrack->racestatus = 1;
  g_CurrentTrack->racestarttime = g_GameClock;
}

void StockRaceTest::TearDown() {
  l_Cars.reset();
  g_CurrentTrack.reset();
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
    const TRaceEvents events = RaceStep(controls_);
    events_.insert(events_.end(), events.begin(), events.end());
  }
}
