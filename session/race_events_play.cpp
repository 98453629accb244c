// The voices, messages, tune and results table the game makes of what a race
// update reported.
#include <string>

#include "fx/screen_message.h"
#include "session/race_effects.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/music.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
#include "track/track.h"

namespace {

constexpr int kMessageMs = 750;
constexpr float kMessageSize = 2.0f;

// Countdown numbers and GO! share this: a centred message a third of the way down the screen plus
// a queued voice.
void Announce(const std::string& text, const plat::SoundPtr& voice) {
  TScreenMessage::Create(g_ScreenW / 2, g_ScreenH / 3, text, kMessageMs, kMessageSize);
  g_VoiceQueue.push_back(voice);
}

}  // namespace

void PlayRaceEvents(const TRaceWorld& world, const std::vector<TRaceEvent>& events) {
  // Events are played in the order the update reported them.
  for (const TRaceEvent& e : events) {
    switch (e.kind) {
      case TRaceEventKind::kCountdown:
        // Only values 3, 2 and 1 are announced; any other countdown value is silent.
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
        // Each completed lap refreshes the results table, but only while a track is loaded.
        if (g_CurrentTrack) ShowRaceResults();
        break;
      case TRaceEventKind::kRecord:
        g_VoiceQueue.push_back(snd_VoiceNewRecord);
        break;
      case TRaceEventKind::kFinalLap:
        // The final lap gets its voice and a longer message lower on the screen, 1500 ms at normal
        // size.
        g_VoiceQueue.push_back(snd_VoiceFinalLap);
        TScreenMessage::Create(g_ScreenW / 2, g_ScreenH - 150, TLocale::getText("Final Lap"), 1500, 1.0f);
        break;
      // Finishing has nothing to play here.
      case TRaceEventKind::kFinish:
        break;
      default:
        // Every other kind goes to PlayRaceEffect for its sounds and particles, including kinds it
        // ignores.
        PlayRaceEffect(world, e);
        break;
    }
  }
}

