#include "bench/support/stock_race.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "progress/ship_stats.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "track/track.h"

bool SetUpStockRace(std::string_view name) {
  const std::string db = "/tmp/quorbit-bench-" + std::string(name) + ".db";
  std::remove(db.c_str());
  if (chdir(QUORBIT_DATA_DIR) != 0 || !InstallStartingDatabase(db) || g_Database.Open(db, 1) != 0) return false;
  LoadShipTuning();
  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  g_GameClock = 100000;
  g_RaceType = 1;
  l_Cars.reset();
  for (int i = 1; i <= 12; ++i) TCar::Create(0, i, ReadShipStats(i));
  TCar::SetHumanRacer(1);
  TCar::ResetCarsAll(1);
  g_CurrentTrack = TTrack::Create();
  g_CurrentTrack->mode = 2;
  if (!g_CurrentTrack->LoadTrack("Lazcon", 0)) return false;
  g_CurrentTrack->racestatus = 1;
  return true;
}

void TearDownStockRace() {
  l_Cars.reset();
  g_CurrentTrack.reset();
  g_Database.Close();
}
