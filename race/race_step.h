#pragma once
// The one fixed update of a race. The game's race engine, racesim, the
// benchmarks and the tests all run a race by calling it once per update.
#include "race/race_events.h"
#include "race/ship_controls.h"

// Moves the race clock (g_CurrentTrack->raceclock, mirrored in g_GameClock)
// on by exactly one update of g_UpdateStep ms and runs that update: the
// countdown until the start signal, every ship in ranking order (the
// player's ship on `player`, every other ship on its computer pilot), the
// weapons, and every ship's replay frame. Does nothing unless the current
// track is racing (mode 2), so a paused race's clock stands still.
TRaceEvents RaceStep(const TShipControls& player);
