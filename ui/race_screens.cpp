#include "ui/race_screens.h"

#include "gui/gui.h"
#include "shell/globals.h"
#include "shell/message_box.h"
#include "track/track.h"

namespace {

constexpr int kPaused = 3;

}  // namespace

bool OnRaceScreenSelect(std::string_view path, int& result) {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return false;
  if (path == "pan_racepaused/btn_continue") {
    track->Pause();
  } else if (path == "pan_racepaused/btn_options") {
    // Filling the options' gadgets from the stored options comes with the
    // options screen.
    gui::SwitchScreen("screen_options");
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
    // The leaderboard screen opens here once it exists; until then this
    // leaves the race like Continue.
    track->Quit();
    result = 1;
  } else if (path == "pan_options/btn_ok") {
    // Saving the options comes with the options screen.
    gui::SwitchScreen(track->mode == kPaused ? "screen_racepaused" : "screen_start");
  } else {
    return false;
  }
  return true;
}
