#pragma once
// Opening the player's database at start-up, whatever state its file is in.
// A file that is missing is made from the starting database. A file that is
// empty, unreadable, not an SQLite database, damaged, or another program's
// database is kept aside under a new name (a player's data is never deleted)
// and a fresh copy of the starting database takes its place. A file that can
// be read but not written is used as it is. When no usable file can be had
// (the folder cannot be written, or another program keeps the file locked)
// the game runs on a copy of the starting database in memory.
#include <string>

struct GameDatabaseOpening {
  enum class Outcome { kReady, kReplaced, kReadOnly, kInMemory };
  Outcome outcome = Outcome::kReady;
  // What the player should be told, in a sentence or two; empty when all is well.
  std::string notice;
};

// Opens g_Database on `path` (the save folder's "Database\QB.db"); every
// outcome but kReady is also logged.
GameDatabaseOpening OpenGameDatabase(const std::string& path);

// Options added after the first release: a database of an older game (the
// starting database too) gets their columns, with the values a new player
// starts with. False when they are missing and cannot be added (a read-only
// file); the game then uses those starting values.
bool AddNewOptions();
