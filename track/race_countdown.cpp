// Before the start: the countdown and the start signal, counted in race
// updates; the banner and the player's race display drawn over the track;
// and the sounds and texts the game makes of a race update's events.
#include <string>

#include "common/draw.h"
#include "fx/screen_message.h"
#include "platform/graphics.h"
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

}  // namespace

void TTrack::StepCountdown(std::vector<TRaceEvent>& events) {
  const int clock = g_GameClock;
  if (gridstarttime == 0) gridstarttime = clock;
  // The player's ship glows on the grid until the start.
  if (const TCarPtr human = PlayersShip()) human->shieldalpha = 1.0f;
  const int numbers[] = {3, 2, 1};
  const int due[] = {kThreeMs, kTwoMs, kOneMs};
  for (size_t i = 0; i < 3; ++i) {
    if (g_CountdownStep == numbers[i] && clock > gridstarttime + due[i]) {
      events.push_back({TRaceEventKind::kCountdown, 0, numbers[i]});
      g_CountdownStep = numbers[i] - 1;
    }
  }
  if (g_CountdownStep != 0 || clock <= gridstarttime + kBannerMs) return;
  events.push_back({TRaceEventKind::kStart, 0, 0});
  g_CountdownStep = 3;
  racestatus = 1;
  racestarttime = clock;
}

void TTrack::SignalStartNow() {
  if (racestatus != 0) return;
  g_CountdownStep = 0;
  gridstarttime = g_GameClock - kBannerMs;
}

void PlayRaceEvents(const std::vector<TRaceEvent>& events) {
  for (const TRaceEvent& e : events) {
    switch (e.kind) {
      case TRaceEventKind::kCountdown:
        if (e.value == 3) Announce("3", snd_Voice3);
        if (e.value == 2) Announce("2", snd_Voice2);
        if (e.value == 1) Announce("1", snd_Voice1);
        break;
      case TRaceEventKind::kStart:
        Announce(TLocale::getText("GO!"), snd_VoiceGo);
        g_BannerAlpha = 10.0f;
        // The race tune was cued paused when the track loaded.
        StartRaceTune();
        break;
      case TRaceEventKind::kLap:
        if (g_CurrentTrack) g_CurrentTrack->UpdateRaceInfoTable();
        break;
      case TRaceEventKind::kRecord:
        g_VoiceQueue.push_back(snd_VoiceNewRecord);
        break;
      case TRaceEventKind::kFinalLap:
        g_VoiceQueue.push_back(snd_VoiceFinalLap);
        TScreenMessage::Create(g_ScreenW / 2, g_ScreenH - 150, TLocale::getText("Final Lap"), 1500, 1.0f);
        break;
      case TRaceEventKind::kFinish:
      case TRaceEventKind::kLaunch:
        break;
    }
  }
}

void TTrack::DrawInfo() {
  const TCarPtr human = PlayersShip();
  if (!human) return;
  human->DrawRaceInfo();
  // The banner shows while the grid waits; a pause hides it.
  if (mode != 2 || racestatus != 0 || gridstarttime == 0) return;
  if (g_GameClock < gridstarttime + kBannerMs) DrawBanner(*this);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}
