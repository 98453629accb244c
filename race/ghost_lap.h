#pragma once
// The ghost lap: the player's best lap on each track is kept in the save
// folder (race/ghost_file.h), and in later races on that track it flies
// beside the player's ship as a translucent ship that touches nothing. It
// restarts with every lap the player starts; a lap faster than the stored
// one replaces it at once, in the file and on the track.
#include <string>

#include "race/race_world.h"

// The option: 1 shows the ghost, 0 hides it (laps are kept either way).
extern int g_ShowGhost;

// Loads the track's ghost into the world's player's ship (after the ships' reset for
// a new race on that track).
void LoadGhostLap(TRaceWorld& world, const std::string& track);

// Each fixed update, after the ships' frames are recorded: keeps a finished
// lap that beats the stored one and moves the ghost one frame on.
void UpdateGhostLap(TRaceWorld& world);

// Drawn by the view (view/ship_view.h).
