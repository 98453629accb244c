#include "bench/support/stock_race.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "progress/ship_stats.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "session/play_mode.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "track/track.h"

bool SetUpStockRace(std::string_view name) {
  const std::string db = "/tmp/quorbit-bench-" + std::string(name) + ".db";
  std::remove(db.c_str());
  if (chdir(QUORBIT_DATA_DIR) != 0 || !InstallStartingDatabase(db) || g_Database.Open(db, 1) != 0) return false;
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
  g_CurrentTrack = TTrack::Create();
  g_Race.track = g_CurrentTrack;
  g_PlayMode = TPlayMode::kRacing;
  if (!LoadTrack(*g_CurrentTrack, "Lazcon", 0)) return false;
  g_Race.racestatus = 1;
  return true;
}

void TearDownStockRace() {
  g_Race.cars.clear();
  g_CurrentTrack.reset();
  g_Race.track.reset();
  g_Database.Close();
}
