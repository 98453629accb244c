/*
 * Picks the quit button's action from the current screen's name: go back a screen, or close the
 * database and signal the end.
 */
#include "ui/exit_button.h"

#include <string>

#include "gui/gui.h"
#include "progress/sqliter.h"
#include "session/play_mode.h"
#include "track/track.h"

int OnExitButton() {
  const std::string screen = gui::CurrentScreenName();
  if (screen == "screen_options") {
    // From the options, the button leads to the pause screen only when a track is loaded and the
    // race is paused.
    const bool racePaused = g_CurrentTrack && g_PlayMode == TPlayMode::kPaused;
    gui::SwitchScreen(racePaused ? "screen_racepaused" : "screen_start");
    return 0;
  }
  for (const char* choice : {"screen_chooseracetype", "screen_choosedifficulty", "screen_choosetrack",
                             "screen_choosetournament", "screen_chooseship"}) {
    if (screen == choice) {
      gui::SwitchScreen("screen_start");
      return 0;
    }
  }
  // Any other screen, the start screen included, closes the database and returns 1.
  g_Database.Close();
  return 1;
}
