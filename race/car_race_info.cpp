// The player's race display. Once the ship's race is over it gives way to
// the results screen: at once for a ship that finished, 2500 ms after the
// wreck for a destroyed one.
#include "common/draw.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "shell/globals.h"
#include "track/track.h"

namespace {

constexpr int kWreckShownMs = 2500;
constexpr int kTableRefreshMs = 500;

// Game-clock time the results table was last filled.
int lastTableRefresh = 0;

}  // namespace

int TCar::DrawRaceInfo() {
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  const int clock = g_GameClock;
  if (RaceIsOver() != 0 && clock > dietime + kWreckShownMs) {
    if (clock > lastTableRefresh + kTableRefreshMs && g_CurrentTrack) {
      g_CurrentTrack->UpdateRaceInfoTable();
      lastTableRefresh = clock;
    }
    SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
    gui::Refresh();
    SetDrawState(255, 255, 255, 1, plat::kLightBlend);
    return 0;
  }
  // The lap counter, lap time, record, weapon, damage meter and position
  // ladder are drawn here once the race display exists.
  return 0;
}
