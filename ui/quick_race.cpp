#include "ui/quick_race.h"

#include <array>
#include <string_view>

#include "fx/particle.h"
#include "fx/screen_message.h"
#include "gui/gui.h"
#include "platform/quit_signal.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/music.h"
#include "track/race_engine_hook.h"
#include "track/track.h"

namespace {

constexpr std::array<std::string_view, 5> kStockTracks = {"Lazcon", "Narp", "Yuurot", "Babstar", "Test_Track"};

}  // namespace

bool StartQuickRace() {
  TTrack* track = g_CurrentTrack.get();
  if (!track || !l_Cars) return false;
  g_RaceType = 1;
  TCar::SetHumanRacer(1);
  TCar::ResetCarsAll(1);

  track->mode = 2;
  track->racestatus = 0;
  bool loaded = false;
  for (const std::string_view name : kStockTracks) {
    if ((loaded = track->LoadTrack(name, 1))) break;
  }
  if (!loaded) {
    LogWrite("Quick race: no stock track");
    track->mode = 0;
    return false;
  }
  LogWrite("Race:" + track->name);
  // No countdown yet: the race is on from the first update.
  track->racestatus = 1;
  track->racestarttime = g_GameClock;
  // Loading the track cued a race tune, paused until the start.
  StartRaceTune();

  RunRaceEngine();

  track->mode = 0;
  TCar::ResetChannelsAll();
  TParticle::ClearAll();
  TScreenMessage::ClearAll();
  gui::SwitchScreen("screen_start");
  // Back on the start screen the title tune returns (the race tune fades
  // out first); a quit signal ends the program instead.
  if (!plat::QuitRequested()) PlayMusic(-1);
  return true;
}
