// Checkpoints and laps. A lap counts only when the ship has passed every
// checkpoint line in order and then crosses line 1, the start/finish line.
#include <string>

#include "race/car.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "track/line_intersect.h"
#include "track/track.h"

int TCar::CheckWayLines() {
  const TTrack* track = world->track.get();
  if (!track) return 0;
  const int lines = static_cast<int>(track->l_waylines.size());
  for (const TWayLinePtr& wl : track->l_waylines) {
    const TInterceptPoint cross = LineIntersect(
        static_cast<float>(oldx), static_cast<float>(oldy), static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(wl->x1), static_cast<float>(wl->y1), static_cast<float>(wl->x2), static_cast<float>(wl->y2));
    if (cross.intercept != 1) continue;
    // The ship moved from (oldx, oldy) over the update that ends now: it
    // reached the line that fraction of the step after the update began.
    const double crossing = world->clock - g_UpdateStep + static_cast<double>(cross.intercept_AB) * g_UpdateStep;
    if (wl->id == lastwayline + 1) {
      lastwayline = wl->id;
      // The grid stands behind line 1: its first crossing starts lap one.
      if (wl->id == 1) {
        lapstarttime = static_cast<int>(crossing);
        lapscomplete = 0;
      }
      continue;
    }
    if (wl->id != 1) continue;
    if (lastwayline == lines) CompleteLap(crossing);
    // Crossed too early or backwards: the lap timer starts again, nothing counts.
    lapstarttime = static_cast<int>(crossing);
  }
  return 0;
}

void TCar::CompleteLap(double crossing) {
  TRaceWorld& race = *world;
  const int clock = static_cast<int>(crossing);
  lastwayline = 1;
  if (lapscomplete < race.totallaps) {
    ++lapscomplete;
    // Each lap may follow another racing line.
    GetNewRacingLine();
    lastlaptime = clock - lapstarttime;
    l_laptimes.push_back(std::to_string(lastlaptime));
    Report(TRaceEventKind::kLap, lastlaptime);
    if (lastlaptime < bestlaptime || bestlaptime == 0) {
      bestlaptime = lastlaptime;
      if (bestlaptime < race.laprecord || race.laprecord == 0) {
        race.laprecord = bestlaptime;
        race.lapholder = name;
        Report(TRaceEventKind::kRecord, bestlaptime);
      }
    }
    ApplyRaceTypeRules();
    if (lapscomplete == race.totallaps - 1 && controller == 1) Report(TRaceEventKind::kFinalLap);
  }
  if (lapscomplete == race.totallaps && racefinishtime == 0) {
    racefinishtime = clock - race.racestarttime;
    finishcrossing = crossing;
    Report(TRaceEventKind::kFinish, racefinishtime);
    LogWrite(name + ": " + std::to_string(racefinishtime));
  }
}
