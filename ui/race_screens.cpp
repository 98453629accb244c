#include "ui/race_screens.h"

#include "gui/gui.h"
#include "shell/globals.h"
#include "shell/message_box.h"
#include "track/track.h"
#include "ui/leaderboard_screen.h"
#include "ui/options_screen.h"
#include "ui/replay_viewer.h"

bool OnRaceScreenSelect(std::string_view path, int& result) {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return false;
  if (path == "pan_racepaused/btn_continue") {
    track->Pause();
  } else if (path == "pan_racepaused/btn_options") {
    SetUpScreen_Options();
  } else if (path == "pan_racepaused/btn_replay" || path == "pan_raceinfo/btn_replay") {
    RunReplay();
  } else if (path == "pan_racepaused/btn_quit") {
    if (MessageBox("CMESSAGE_QUITRACE", 1) == 1) {
      // No eliminator or survival verdict for a race given up.
      g_RaceType = 0;
      track->Quit();
      result = 1;
      gui::SwitchScreen("screen_start");
    }
  } else if (path == "pan_raceinfo/btn_continue") {
    track->Quit();
    result = 1;
  } else if (path == "pan_raceinfo/btn_leaderboards") {
    track->Quit();
    SetUpScreen_Leaderboards();
    result = 1;
  } else {
    return false;
  }
  return true;
}
