/*
 * Takes the player from the start screen through race type, difficulty and track or tournament,
 * storing the choices in g_RaceType and g_Difficulty. OnMenuSelect maps gadget paths to these
 * steps. ChooseDifficulty reads g_RaceType, so the race type must be set first.
 */
#include "ui/menu_flow.h"

#include "fx/screen_message.h"
#include "gui/gui.h"
#include "shell/globals.h"
#include "ui/options_screen.h"
#include "ui/ship_table.h"
#include "ui/tournament_table.h"
#include "ui/track_table.h"

namespace {

enum RaceType { kNormal = 1, kTournament = 2, kEliminator = 3, kSurvival = 4 };

}  // namespace

void ShowLeaderboardButton(bool shown) {
  gui::Gadget* button = gui::FindGadget("pan_raceinfo/btn_leaderboards");
  if (shown) {
    gui::Show(button);
  } else {
    gui::Hide(button);
  }
}

void ChooseTournamentMode() {
  g_RaceType = kTournament;
  gui::SwitchScreen("screen_choosedifficulty");
  // The tournament type always shows the leaderboard button.
  ShowLeaderboardButton(true);
}

void ChooseRaceType(int type) {
  g_RaceType = type;
  gui::SwitchScreen("screen_choosedifficulty");
  // Of the types chosen here, only the normal race shows the button.
  ShowLeaderboardButton(type == kNormal);
}

void ChooseDifficulty(int difficulty) {
  g_Difficulty = difficulty;
  if (g_RaceType == kTournament) {
    gui::SwitchScreen("screen_choosetournament");
    SetUpTournamentTable();
  } else {
    gui::SwitchScreen("screen_choosetrack");
    // Normal, eliminator and survival races all fill the track table from TournamentTrackNames.
    SetUpTrackTable(TournamentTrackNames());
  }
}

bool OnMenuSelect(std::string_view path) {
  if (path == "pan_start/btn_tournament") {
    // Screen messages are cleared when leaving the start screen.
    TScreenMessage::ClearAll();
    ChooseTournamentMode();
  } else if (path == "pan_start/btn_quickrace") {
    TScreenMessage::ClearAll();
    gui::SwitchScreen("screen_chooseracetype");
  } else if (path == "pan_start/btn_options") {
    TScreenMessage::ClearAll();
    SetUpScreen_Options();
  } else if (path == "pan_chooseracetype/btn_normalrace") {
    ChooseRaceType(kNormal);
  } else if (path == "pan_chooseracetype/btn_eliminator") {
    ChooseRaceType(kEliminator);
  } else if (path == "pan_chooseracetype/btn_survival") {
    ChooseRaceType(kSurvival);
  } else if (path == "pan_choosedifficulty/btn_easy") {
    ChooseDifficulty(1);
  } else if (path == "pan_choosedifficulty/btn_normal") {
    ChooseDifficulty(2);
  } else if (path == "pan_choosedifficulty/btn_hard") {
    ChooseDifficulty(3);
  } else if (path == "pan_choosetrack/tbl_tracks") {
    LoadChosenTrack();
  } else if (path == "pan_choosetrack/btn_ok") {
    TrackChosen();
  } else if (path == "pan_chooseship/btn_ok") {
    ShipChosen();
  } else {
    // False lets the dispatcher offer the path to the other screens' handlers.
    return false;
  }
  return true;
}
