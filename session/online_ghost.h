#pragma once
// The online ghost's life in the session: a run the leaderboard screen
// fetched is kept in the save folder ("Runs/ghost.qrun"); the next race on
// its track, of its lap count and race type, replays it first, headless, on
// the game's own race (the same rules the leaderboard verified it with),
// keeps where its player's ship was at every update, and puts the race back
// as it was before the race starts. The path then flies beside the player
// (race/online_ghost.h).
#include <cstdint>
#include <span>
#include <string>

#include "race/online_ghost.h"
#include "race/run_file.h"
#include "race/race_world.h"

// g_SaveDir + "Runs/ghost.qrun" ("" without a save folder).
std::string OnlineGhostPath();
// Keeps a fetched run file as the ghost for the next race on its track;
// false with `why` when it is no run or cannot be written.
bool KeepOnlineGhost(std::span<const uint8_t> bytes, std::string& why);

// Called by StartRace before the live race is set up: the kept ghost's path
// when it was raced on this race's track content, laps and type at this
// update rate and rules version; else none (not Active). `live` is the live
// race's start, to which the roster, clocks and settings are put back.
TOnlineGhost FlyOnlineGhost(const TRunStart& live);

// After each live update: notes the player's progress for the gap.
void NotePlayerForGhost(TRaceWorld& world, int update);
