#pragma once
// A new race on a world's track, as the game, racesim, the benchmarks and
// the tests start one.
#include "race/race_world.h"

// Every ship reset (its race stats drawn from the world's random stream) and
// put on the track's grid in the roster's order, no weapon left in play, and
// the race's clock going on from `clock`. The grid needs the world's track;
// the starter sets the countdown going.
void ResetRace(TRaceWorld& world, int clock);
