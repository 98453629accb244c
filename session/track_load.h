#pragma once
// Loading a track for the game: the model, then its race and lap record.
#include <string_view>

#include "track/track.h"

// Reads the track by name (track/track_store.h). When read: its lap record
// from the database, a fresh grid of the game's ships (the game's race runs
// on it when it is the current track), its ghost lap, nothing of the last
// race left flying, the camera on its first used cell and, with startmusic,
// a new race tune. False, with the track erased, when it cannot be read.
bool LoadTrack(TTrack& track, std::string_view trackname, int startmusic);
