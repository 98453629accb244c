// The race display drawn over the track: the player's ship's own display and,
// before the start, the banner, the countdown and the start signal.
#include <string>

#include "common/draw.h"
#include "fx/screen_message.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "shell/locale.h"
#include "shell/music.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
#include "track/race_session.h"
#include "track/track.h"

namespace {

// The banner shows for the whole pre-start; the numbers come in its second half.
constexpr int kBannerMs = 6000;
constexpr int kThreeMs = 3000;
constexpr int kTwoMs = 4000;
constexpr int kOneMs = 5000;
constexpr int kMessageMs = 750;
constexpr float kMessageSize = 2.0f;
constexpr int kVkOne = '1';

TCarPtr PlayersShip() {
  if (!l_Cars) return nullptr;
  for (const auto& car : *l_Cars) {
    if (car->controller == 1) return car;
  }
  return nullptr;
}

void Announce(const std::string& text, const plat::SoundPtr& voice) {
  TScreenMessage::Create(g_ScreenW / 2, g_ScreenH / 3, text, kMessageMs, kMessageSize);
  g_VoiceQueue.push_back(voice);
}

void DrawBanner(const TTrack& track) {
  const float w = static_cast<float>(g_ScreenW);
  const float h = static_cast<float>(g_ScreenH);
  SetDrawState(0, 192, 0, g_BannerAlpha <= 1.0f ? g_BannerAlpha * 0.5f : 0.5f, plat::kAlphaBlend);
  plat::SetScale(1, 1);
  plat::DrawRect(0, h - 130, w, 100);
  plat::SetColor(255, 255, 255);
  const float x = static_cast<float>(g_ScreenW / 2);
  if (g_RaceType == 2) {
    DrawTextAligned(TLocale::getText("Race") + " " + std::to_string(g_RaceNumber), x, h - 110, 1, 1, 0.4f,
                    g_BannerAlpha);
  }
  DrawTextAligned(track.name, x, h - 80, 1, 1, 1.0f, g_BannerAlpha);
  DrawTextAligned("Music : " + g_MusicTitle, x, h - 50, 1, 1, 0.4f, g_BannerAlpha);
  g_BannerAlpha -= 0.01f * GameSpeedFactor();
}

void CountDown(int gridstarttime) {
  const int clock = g_GameClock;
  if (clock > gridstarttime + kThreeMs && g_CountdownStep == 3) {
    Announce("3", snd_Voice3);
    g_CountdownStep = 2;
  }
  if (clock > gridstarttime + kTwoMs && g_CountdownStep == 2) {
    Announce("2", snd_Voice2);
    g_CountdownStep = 1;
  }
  if (clock > gridstarttime + kOneMs && g_CountdownStep == 1) {
    Announce("1", snd_Voice1);
    g_CountdownStep = 0;
  }
}

void StartSignal(TTrack& track) {
  const bool due = g_GameClock > track.gridstarttime + kBannerMs && g_CountdownStep == 0;
  const bool debugStart = g_Debug != 0 && plat::KeyHit(kVkOne) > 0;
  if (!due && !debugStart) return;
  Announce(TLocale::getText("GO!"), snd_VoiceGo);
  g_CountdownStep = 3;
  g_BannerAlpha = 10.0f;
  track.racestatus = 1;
  track.racestarttime = g_GameClock;
  // The race tune was cued paused when the track loaded.
  StartRaceTune();
}

}  // namespace

void TTrack::DrawInfo() {
  const TCarPtr human = PlayersShip();
  if (!human) return;
  human->DrawRaceInfo();
  // The pre-start runs only while racing: a pause holds it where it is.
  if (mode != 2 || racestatus != 0) return;
  human->shieldalpha = 1.0f;
  // Timed from the first frame drawn, whatever loading took before it.
  if (gridstarttime == 0) gridstarttime = g_GameClock;
  if (g_GameClock < gridstarttime + kBannerMs) DrawBanner(*this);
  CountDown(gridstarttime);
  StartSignal(*this);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}
