// Checkpoints and laps. A lap counts only when the ship has passed every
// checkpoint line in order and then crosses line 1, the start/finish line.
#include <string>

#include "fx/screen_message.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
#include "track/line_intersect.h"
#include "track/track.h"

int TCar::CheckWayLines() {
  const TTrack* track = g_CurrentTrack.get();
  if (!track) return 0;
  const int clock = g_GameClock;
  const int lines = static_cast<int>(track->l_waylines.size());
  for (const TWayLinePtr& wl : track->l_waylines) {
    const TInterceptPoint cross = LineIntersect(
        static_cast<float>(oldx), static_cast<float>(oldy), static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(wl->x1), static_cast<float>(wl->y1), static_cast<float>(wl->x2), static_cast<float>(wl->y2));
    if (cross.intercept != 1) continue;
    if (wl->id == lastwayline + 1) {
      lastwayline = wl->id;
      // The grid stands behind line 1: its first crossing starts lap one.
      if (wl->id == 1) {
        lapstarttime = clock;
        lapscomplete = 0;
      }
      continue;
    }
    if (wl->id != 1) continue;
    if (lastwayline == lines) CompleteLap(clock);
    // Crossed too early or backwards: the lap timer starts again, nothing counts.
    lapstarttime = clock;
  }
  return 0;
}

void TCar::CompleteLap(int clock) {
  TTrack& track = *g_CurrentTrack;
  lastwayline = 1;
  if (lapscomplete < track.totallaps) {
    ++lapscomplete;
    // Each lap may follow another racing line.
    GetNewRacingLine();
    lastlaptime = clock - lapstarttime;
    l_laptimes.push_back(std::to_string(lastlaptime));
    track.UpdateRaceInfoTable();
    if (lastlaptime < bestlaptime || bestlaptime == 0) {
      bestlaptime = lastlaptime;
      if (bestlaptime < track.laprecord || track.laprecord == 0) {
        track.laprecord = bestlaptime;
        track.lapholder = name;
        g_VoiceQueue.push_back(snd_VoiceNewRecord);
      }
    }
    ApplyRaceTypeRules();
    if (lapscomplete == track.totallaps - 1 && controller == 1) {
      g_VoiceQueue.push_back(snd_VoiceFinalLap);
      TScreenMessage::Create(g_ScreenW / 2, g_ScreenH - 150, TLocale::getText("Final Lap"), 1500, 1.0f);
    }
  }
  if (lapscomplete == track.totallaps && racefinishtime == 0) {
    racefinishtime = clock - track.racestarttime;
    LogWrite(name + ": " + std::to_string(racefinishtime));
  }
}
