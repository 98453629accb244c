#include "progress/game_database.h"

#include <sqlite3.h>

#include "platform/files.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "shell/log.h"

namespace {

enum class Fault { kNone, kDamaged, kLocked, kReadOnly };

bool Busy(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

// The game reads these columns; a file without them is not the game's database.
constexpr const char* kSchemaProbes[] = {
    "SELECT id, name, shield, handling, acceleration, topspeed, colour, locked FROM team LIMIT 0",
    "SELECT id, laps, view, volfx, volmusic, map, bombzoom, keyleft, keyright, keyup, keydown, keypause, keyshoot "
    "FROM options LIMIT 0",
    "SELECT trackname, laprecord, lapholder FROM records LIMIT 0",
};

// One statement run to its end; SQLite's code (SQLITE_DONE when it ran).
// With `damage`, a result row that reports damage to the file sets it.
int Run(const char* sql, bool* damage = nullptr) {
  TSQLStatement s = g_Database.PrepareQuery(sql);
  if (!s) return g_Database.errcode();
  int rc = SQLITE_ROW;
  while ((rc = g_Database.StepQuery(s)) == SQLITE_ROW) {
    if (!damage) continue;
    // Rows about a value's type are no damage: the starting file itself
    // stores the pause key as the text "27\n" in an INTEGER column.
    const std::string row = g_Database.P(s, "quick_check");
    if (row != "ok" && row.find(" value in ") == std::string::npos) *damage = true;
  }
  return rc;
}

Fault Check() {
  if (!g_Database.IsOpen()) return Busy(g_Database.errcode()) ? Fault::kLocked : Fault::kDamaged;
  bool damage = false;
  int rc = Run("PRAGMA quick_check", &damage);
  if (Busy(rc)) return Fault::kLocked;
  if (rc != SQLITE_DONE || damage) return Fault::kDamaged;
  for (const char* probe : kSchemaProbes) {
    rc = Run(probe);
    if (Busy(rc)) return Fault::kLocked;
    if (rc != SQLITE_DONE) return Fault::kDamaged;
  }
  // A change that is rolled back proves the file and its folder take writes.
  rc = g_Database.Query("BEGIN IMMEDIATE; UPDATE options SET id=id;");
  const int rolledBack = g_Database.Query("ROLLBACK;");
  if (Busy(rc)) return Fault::kLocked;
  if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) return Fault::kDamaged;
  if (rc != SQLITE_OK || rolledBack != SQLITE_OK) return Fault::kReadOnly;
  return Fault::kNone;
}

// Renames the file (and any journal of it) to the first free
// "<path>.damaged-N"; that name, or "" when it could not be moved.
std::string KeepAside(const std::string& path) {
  for (int n = 1; n <= 999; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    if (plat::FileExists(aside)) continue;
    if (!plat::RenameNoReplace(path, aside)) return "";
    // A journal left beside the old file would be played into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      if (plat::FileExists(path + suffix)) plat::RenameNoReplace(path + suffix, aside + suffix);
    }
    return aside;
  }
  return "";
}

GameDatabaseOpening InMemory(const std::string& why) {
  const auto bytes = plat::CarriedBytes(kStartingDatabase);
  if (bytes) g_Database.OpenCopy(*bytes);
  LogProblem(why + "; playing on the starting database in memory");
  return {GameDatabaseOpening::Outcome::kInMemory,
          why + ". The game runs, but ships unlocked, records and options will not be kept this time."};
}

}  // namespace

bool AddNewOptions() {
  if (Run("SELECT ghost FROM options LIMIT 0") == SQLITE_DONE) return true;
  if (g_Database.Query("ALTER TABLE options ADD COLUMN ghost INTEGER NOT NULL DEFAULT 1;") == SQLITE_OK) return true;
  LogProblem("The ghost lap option could not be added to the game database; it is on and will not be kept");
  return false;
}

GameDatabaseOpening OpenGameDatabase(const std::string& path) {
  std::string replaced;
  if (!plat::FileExists(path) && !InstallStartingDatabase(path)) {
    return InMemory("Your game database " + path + " could not be created");
  }
  g_Database.Open(path, 0);
  Fault fault = Check();
  if (fault == Fault::kDamaged) {
    g_Database.Close();
    replaced = KeepAside(path);
    if (replaced.empty()) return InMemory("Your game database " + path + " is damaged and could not be replaced");
    LogProblem("The game database " + path + " is damaged or not the game's; kept as " + replaced +
               ", a fresh one is made");
    if (!InstallStartingDatabase(path)) return InMemory("Your game database " + path + " could not be created");
    g_Database.Open(path, 1);
    fault = Check();
  }
  switch (fault) {
    case Fault::kNone: break;
    case Fault::kLocked:
      g_Database.Close();
      return InMemory("Your game database " + path + " is in use by another program");
    case Fault::kReadOnly:
      LogProblem("The game database " + path + " cannot be written; changes will not be kept");
      return {GameDatabaseOpening::Outcome::kReadOnly,
              "Your game database " + path +
                  " cannot be written. The game runs, but ships unlocked, records and options will not be kept."};
    case Fault::kDamaged:
      g_Database.Close();
      return InMemory("The starting database could not be installed as " + path);
  }
  if (replaced.empty()) return {};
  return {GameDatabaseOpening::Outcome::kReplaced,
          "Your game database was damaged. It is kept as " + replaced + " and a fresh one was started."};
}
