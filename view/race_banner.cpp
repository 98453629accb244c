// The pre-start banner and the player's race display, drawn over the track.
#include <string>

#include "common/draw.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "race/race_step.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "shell/locale.h"
#include "shell/music.h"
#include "view/race_display.h"
#include "view/track_view.h"

namespace {

void DrawBanner(const TTrack& track) {
  const float w = static_cast<float>(g_ScreenW);
  const float h = static_cast<float>(g_ScreenH);
  // The band's alpha is half of g_BannerAlpha, held at 0.5 until the fade brings g_BannerAlpha
  // below 1.
  SetDrawState(0, 192, 0, g_BannerAlpha <= 1.0f ? g_BannerAlpha * 0.5f : 0.5f, plat::kAlphaBlend);
  plat::SetScale(1, 1);
  plat::DrawRect(0, h - 130, w, 100);
  plat::SetColor(255, 255, 255);
  const float x = static_cast<float>(g_ScreenW / 2);
  // Race type 2 adds a line with the race's number above the track name.
  if (g_RaceType == 2) {
    DrawTextAligned(TLocale::getText("Race") + " " + std::to_string(g_RaceNumber), x, h - 110, 1, 1, 0.4f,
                    g_BannerAlpha);
  }
  DrawTextAligned(track.name, x, h - 80, 1, 1, 1.0f, g_BannerAlpha);
  DrawTextAligned("Music : " + g_MusicTitle, x, h - 50, 1, 1, 0.4f, g_BannerAlpha);
  // The fade advances only on frames where the banner is drawn, scaled by the game speed so it
  // takes the same time at any speed.
  g_BannerAlpha -= 0.01f * GameSpeedFactor();
}

}  // namespace

void DrawRaceInfo() {
  const TCarPtr human = g_Race.PlayersShip();
  if (!human) return;
  DrawRaceDisplay(*human);
  // The banner shows while the grid waits; a pause hides it.
  if (g_PlayMode != TPlayMode::kRacing || g_Race.racestatus != 0 || g_Race.gridstarttime == 0) return;
  // The banner is drawn only from the grid start until kCountdownMs later, and only while the race
  // has a track.
  if (g_GameClock < g_Race.gridstarttime + kCountdownMs && g_Race.track) DrawBanner(*g_Race.track);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}
