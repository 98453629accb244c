#pragma once
// Running the tournament chosen in "pan_choosetournament/tbl_tournaments"
// on g_Difficulty, race by race, with the points standings after each race.

// Resets the points, runs each of the tournament's races in turn and shows
// the standings after each; after the last one the tournament is settled
// (medal, unlocks). A race quit from the pause screen (g_RaceType no longer
// 2) ends the tournament at once, unsettled; so does a track that cannot be
// loaded, with a notice. Returns when it is over.
void RunTournament();

// Shows "screen_tournamentinfo" with the ships in points order and the
// player's row selected; the player's standing (1 = leading), 0 when no
// ship is the player's.
int ShowTournamentInfo();
