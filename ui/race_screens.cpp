#include "ui/race_screens.h"

#include "gui/gui.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/message_box.h"
#include "track/track.h"
#include "ui/editor_state.h"
#include "ui/leaderboard_screen.h"
#include "ui/options_screen.h"
#include "ui/replay_viewer.h"

namespace {

// Leaves the race. A test drive from the editor keeps no lap record, so
// nobody is asked for a holder's name.
void LeaveRace() {
  if (TheEditor().testdriving) {
    QuitRace([] { return std::optional<std::string>(); }, [](const std::string& key) { MessageBox(key, 0); });
  } else {
    QuitRace();
  }
}

}  // namespace

bool OnRaceScreenSelect(std::string_view path, int& result) {
  if (!g_CurrentTrack) return false;
  if (path == "pan_racepaused/btn_continue") {
    PauseRace();
  } else if (path == "pan_racepaused/btn_options") {
    SetUpScreen_Options();
  } else if (path == "pan_racepaused/btn_replay" || path == "pan_raceinfo/btn_replay") {
    RunReplay();
  } else if (path == "pan_racepaused/btn_quit") {
    if (MessageBox("CMESSAGE_QUITRACE", 1) == 1) {
      // No eliminator or survival verdict for a race given up.
      g_RaceType = 0;
      LeaveRace();
      result = 1;
      gui::SwitchScreen("screen_start");
    }
  } else if (path == "pan_raceinfo/btn_continue" || (path == "pan_raceinfo/btn_leaderboards" && TheEditor().testdriving)) {
    // A test drive's times are not the track's: they go to no leaderboard.
    LeaveRace();
    result = 1;
  } else if (path == "pan_raceinfo/btn_leaderboards") {
    QuitRace();
    SetUpScreen_Leaderboards();
    result = 1;
  } else {
    return false;
  }
  return true;
}
