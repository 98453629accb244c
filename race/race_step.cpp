#include "race/race_step.h"

#include "race/car.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "track/track.h"

TRaceEvents RaceStep(const TShipControls& player) {
  TRaceEvents events;
  TTrack* track = g_CurrentTrack.get();
  if (!track || track->mode != 2) return events;
  // The rules read the race's time from g_GameClock; the race keeps its own
  // count so a menu drawn over a paused race cannot move it.
  track->raceclock += g_UpdateStep;
  g_GameClock = track->raceclock;
  if (track->racestatus == 0) StepCountdown(*track, events);
  const size_t before = l_Weapons.size();
  TCar::UpdateAll(player, events);
  // The ships' launches are the newest weapons in play.
  for (size_t i = before; i < l_Weapons.size(); ++i) {
    events.push_back({TRaceEventKind::kLaunch, l_Weapons[i]->firedby, static_cast<int>(l_Weapons[i]->kind)});
  }
  TWeapon::UpdateAll();
  TCar::RecordFramesAll();
  return events;
}
