/*
 * Builds the race world the benchmarks share, in a set order: a fresh database, the ship tuning,
 * twelve ships with ship 1 human, then Lazcon and its lap record, before the race is reset and
 * started. TearDownStockRace releases the world's objects and closes the database.
 */
#include "bench/support/stock_race.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "progress/ship_stats.h"
#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/car.h"
#include "race/race_start.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "track/track.h"
#include "track/track_store.h"

bool SetUpStockRace(std::string_view name, TRaceWorld& world) {
  // Each benchmark has its own file, removed first so that no earlier run's data carries over; a
  // failed remove, as when there is no file yet, is ignored.
  const std::string db = "/tmp/quorbit-bench-" + std::string(name) + ".db";
  std::remove(db.c_str());
  // Any failure here returns false before the tuning, speed globals or world are touched.
  if (chdir(QUORBIT_DATA_DIR) != 0 || !InstallStartingDatabase(db) || g_Database.Open(db, 1) != 0) return false;
  LoadShipTuning();
  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  world.type = 1;
  world.difficulty = 1;
  // Seeding with 1 starts every run from the same race.
  world.random.Seed(1);
  world.cars.clear();
  for (int i = 1; i <= 12; ++i) TCar::Create(world, 0, i, ReadShipStats(i));
  TCar::SetHumanRacer(world, 1);
  TCar::ResetCarsAll(world, 1);
  world.track = TTrack::Create();
  if (!world.track || !ReadTrackByName(*world.track, "Lazcon")) return false;
  world.laprecord = SQLGetIntWhere("laprecord", "records", "trackname", "Lazcon");
  world.lapholder = SQLGetStringWhere("lapholder", "records", "trackname", "Lazcon");
  ResetRace(world, 100000);
  world.racestatus = 1;
  return true;
}

void TearDownStockRace(TRaceWorld& world) {
  world.cars.clear();
  world.weapons.clear();
  world.track.reset();
  g_Database.Close();
}
