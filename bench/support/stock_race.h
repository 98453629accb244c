#pragma once
// The race the game-rule benchmarks run on: the starting database, the ship
// tuning, the twelve stock ships on the grid (ship 1 the player's) and
// Lazcon loaded and racing, at 60 updates a second.
#include <string_view>

#include "race/race_world.h"

// Sets `world` up so. False when the data folder, the database or the track
// cannot be had. `name` tells this benchmark's database file from the others'.
bool SetUpStockRace(std::string_view name, TRaceWorld& world);
// Drops the world's ships, weapons and track and closes the database.
void TearDownStockRace(TRaceWorld& world);
