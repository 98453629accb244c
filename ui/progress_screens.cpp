/*
 * Matches each button path of the tournament choice, tournament standings and leaderboard panels
 * to its action; the two buttons that end the loop set result to 1, and an unknown path leaves
 * result untouched.
 */
#include "ui/progress_screens.h"

#include "track/track.h"
#include "ui/leaderboard_screen.h"
#include "ui/tournament_table.h"

bool OnProgressScreenSelect(std::string_view path, int& result) {
  if (path == "pan_choosetournament/btn_ok") {
    TournamentChosen();
  } else if (path == "pan_tournamentinfo/btn_continue") {
    result = 1;
  } else if (path == "pan_leaderboard/btn_refresh") {
    // With no current track, the leaderboard is asked for the empty name.
    RetrieveLeaderboard(g_CurrentTrack ? g_CurrentTrack->name : "");
  } else if (path == "pan_leaderboard/btn_upload") {
    SubmitLapTime();
  } else if (path == "pan_leaderboard/btn_ghost") {
    FetchGhost();
  } else if (path == "pan_leaderboard/btn_ok") {
    result = 1;
  } else {
    return false;
  }
  return true;
}
