#pragma once
// The walk from the start screen to a race: race type, difficulty, track or
// tournament, ship.
#include <string_view>

// The tournament button: race type 2, on to the difficulty.
void ChooseTournamentMode();
// Race type 1 (normal), 3 (eliminator) or 4 (survival), on to the difficulty.
void ChooseRaceType(int type);
// Difficulty 1..3, on to the tournament choice (race type 2) or the tracks.
void ChooseDifficulty(int difficulty);
// The results screen offers the leaderboard for normal and tournament races
// only: eliminators and survival races set no lap time worth uploading.
void ShowLeaderboardButton(bool shown);

// Runs the action of a button or table of the start and choice screens;
// false for any other gadget.
bool OnMenuSelect(std::string_view path);
