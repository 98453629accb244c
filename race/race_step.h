#pragma once
// The one fixed update of a race. The game's race engine, racesim, the
// benchmarks and the tests all run a race by calling it once per update.
#include "race/race_events.h"
#include "race/ship_controls.h"

class TTrack;

// The pre-start: the grid waits this long from its first update, the
// countdown's numbers coming in the second half.
inline constexpr int kCountdownMs = 6000;
// The countdown number still to come: 3, 2, 1; 0 waits for the start signal.
extern int g_CountdownStep;

// Moves the race clock (g_CurrentTrack->raceclock, mirrored in g_GameClock)
// on by exactly one update of g_UpdateStep ms and runs that update: the
// countdown until the start signal, every ship in ranking order (the
// player's ship on `player`, every other ship on its computer pilot), the
// weapons, and every ship's replay frame. Does nothing unless the current
// track is racing (mode 2), so a paused race's clock stands still.
TRaceEvents RaceStep(const TShipControls& player);

// One update before the start: the countdown numbers, then the start signal,
// reported as events. Timed from the first update on the grid.
void StepCountdown(TTrack& track, TRaceEvents& events);
// Gives the start signal at the next update (the debug key).
void SignalStartNow(TTrack& track);
