#pragma once
// The game's race session on the current track: starting it, its updates,
// pausing, the keys read while it runs, the results and leaving it. The race
// itself is g_Race (race/race_world.h); whether it runs or is paused is
// g_PlayMode (session/play_mode.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/race_events.h"
#include "race/race_world.h"
#include "race/run_file.h"
#include "race/ship_controls.h"
#include "track/track.h"

extern float g_BannerAlpha;  // the pre-start banner's alpha, fading (above 1 draws as 1)
extern int g_RaceNumber;     // race of the running tournament, from 1
extern int g_Laps;           // the laps option of normal and tournament races
// The race under way as a run: how it started and the player's controls so
// far (race/run_file.h). Made by StartRace, grown by StepRace.
extern TRunFile g_RaceRun;

// Loads the track with a fresh race tune, puts the ships on its grid and runs
// the race engine until the race is left. With debug on, Engine.ini
// "debuglaps" (1..99) replaces the lap count of normal and tournament races.
// The gameplay random stream is seeded afresh and the ships' race stats
// drawn from it, so the race's run (g_CurrentTrack->run) plays it again.
// False, with nothing run, when the track cannot be loaded.
bool StartRace(std::string_view trackname);

// One race update of the session on the player's controls: they are added
// to the race's run, then the game's race steps; the ships' sounds, smoke
// and afterimages and the camera follow it.
TRaceEvents StepRace(const TShipControls& player);

// After every race update: each ship's engine and terrain sound, its smoke,
// sparks and afterimages, and the smoke trails of the shots in flight.
void UpdateShipEffects(TRaceWorld& world);
// Mutes the ships' engines (1) or lets the next update restart them (0).
void PauseShipSounds(const TRaceWorld& world, int paused);

// 10, 8, 6, 5, 4, 3, 2, 1 points for positions 1 to 8; 0 for any other.
int GetPositionPoints(int position);

// The voices, messages, sounds, sparks, tune and results table the game
// makes of what an update of `world` reported.
void PlayRaceEvents(const TRaceWorld& world, const std::vector<TRaceEvent>& events);

// Racing <-> paused. The game clock stands still while paused.
void PauseRace();
// Per-update input after the GUI events: pause and resume, and the debug
// keys while racing.
void CheckRaceKeys(TTrack& track);

// Shows the results screen, ships in finish order.
void ShowRaceResults();
// Invents finish times for computer ships still racing and awards points.
void FinishRace(TRaceWorld& world);
// Ends the session: finishes the race, asks a new record holder's name,
// stores the lap record, tells the eliminator or survival verdict and clears
// the race's sounds, messages and weapons.
void QuitRace();
// The same with the name question and the notices given to functions (for
// tests): askName returns the typed text, or none when no box can be shown.
void QuitRace(const std::function<std::optional<std::string>()>& askName,
              const std::function<void(const std::string&)>& notice);
