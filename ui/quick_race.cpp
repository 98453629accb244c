#include "ui/quick_race.h"

#include <array>
#include <string_view>

#include "fx/particle.h"
#include "gui/gui.h"
#include "platform/quit_signal.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/music.h"
#include "track/race_session.h"
#include "track/track.h"

namespace {

constexpr std::array<std::string_view, 5> kStockTracks = {"Lazcon", "Narp", "Yuurot", "Babstar", "Test_Track"};

}  // namespace

bool StartQuickRace() {
  if (!g_CurrentTrack || !l_Cars) return false;
  g_RaceType = 1;
  TCar::SetHumanRacer(1);
  TCar::ResetCarsAll(1);

  bool raced = false;
  for (const std::string_view name : kStockTracks) {
    if ((raced = StartRace(name))) break;
  }
  if (!raced) return false;

  // Race smoke would otherwise drift on behind the menus.
  TParticle::ClearAll();
  gui::SwitchScreen("screen_start");
  // Back on the start screen the title tune returns (the race tune fades
  // out first); a quit signal ends the program instead.
  if (!plat::QuitRequested()) PlayMusic(-1);
  return true;
}
