#pragma once
// The starting database carried inside the program ("Inc/QB.db").
#include <string_view>

inline constexpr std::string_view kStartingDatabase = "incbin::Inc/QB.db";

// Creates `path` as a byte-for-byte copy of the starting database unless a
// file is there already (the player's data is never replaced). The copy takes
// the name only once it is whole, so a failed copy leaves no file that a later
// start could take for the database. True when the file exists afterwards.
bool InstallStartingDatabase(std::string_view path);
