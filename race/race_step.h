#pragma once
// The one fixed update of a race. The game's race engine, racesim, the
// benchmarks and the tests all run a race by calling Step once per update.
#include "race/race_events.h"
#include "race/race_world.h"
#include "race/ship_controls.h"

// The pre-start: the grid waits this long from its first update, the
// countdown's numbers coming in the second half.
inline constexpr int kCountdownMs = 6000;

// Moves the world's clock on by exactly one update of g_UpdateStep ms and
// runs that update: the countdown until the start signal, every ship in
// ranking order (the player's ship on `player`, every other ship on its
// computer pilot), the weapons, and every ship's replay frame. Returns what
// happened. Does nothing for a world without a track; a paused race is one
// the session does not step.
TRaceEvents Step(TRaceWorld& world, const TShipControls& player);

// One update before the start: the countdown numbers, then the start signal,
// reported as events. Timed from the first update on the grid.
void StepCountdown(TRaceWorld& world);
// Gives the start signal at the next update (the debug key).
void SignalStartNow(TRaceWorld& world);
