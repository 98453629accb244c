#include "race/ghost_lap.h"

#include "race/car.h"
#include "race/ghost_file.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "track/track.h"

int g_ShowGhost = 1;

namespace {

// The lap that just ended, from the replay, when it beats the stored best.
void KeepIfBest(TCar& car, size_t endframe) {
  TGhostRecorder& rec = car.ghostrecorder;
  const int laptime = car.lastlaptime;
  const size_t count = endframe - rec.firstframe;
  if (laptime <= 0 || laptime > static_cast<int>(kMaxGhostLapMs) || count < 1 || count > kMaxGhostFrames) return;
  if (rec.besttime != 0 && laptime >= rec.besttime) return;
  if (!car.world || !car.world->track) return;
  TGhostLapFile ghost;
  ghost.track = car.world->track->name;
  ghost.shipid = car.id;
  ghost.laptime = laptime;
  ghost.updatestep = g_UpdateStep;
  ghost.frames.reserve(count);
  for (size_t i = rec.firstframe; i < endframe; ++i) {
    const TReplayFrame& f = car.l_ReplayFrames[i];
    ghost.frames.push_back({f.x, f.y, f.Direction()});
  }
  LogWrite("Ghost lap: " + std::to_string(laptime) + " ms on " + ghost.track);
  SaveGhost(ghost);
  rec.besttime = laptime;
  rec.shipid = car.id;
  car.l_GhostLap = std::move(ghost.frames);
}

}  // namespace

void LoadGhostLap(TRaceWorld& world, const std::string& track) {
  const TCarPtr car = world.PlayersShip();
  if (!car) return;
  car->l_GhostLap.clear();
  car->link_CurrentGhostFrame = 0;
  car->ghostrecorder = {};
  if (auto ghost = LoadGhost(track)) {
    car->l_GhostLap = std::move(ghost->frames);
    car->ghostrecorder.besttime = ghost->laptime;
    car->ghostrecorder.shipid = ghost->shipid;
  }
}

void UpdateGhostLap(TRaceWorld& world) {
  const TCarPtr player = world.PlayersShip();
  if (!player || player->l_ReplayFrames.empty()) return;
  TCar& car = *player;
  TGhostRecorder& rec = car.ghostrecorder;
  const size_t now = car.l_ReplayFrames.size() - 1;
  if (car.lapstarttime != rec.lapstarttime && car.lapscomplete >= 0) {
    // Line 1 was crossed in this update: a lap ended (when the count went
    // up) and the next one begins with this frame.
    if (rec.laps >= 0 && car.lapscomplete == rec.laps + 1) KeepIfBest(car, now);
    rec.lapstarttime = car.lapstarttime;
    rec.laps = car.lapscomplete;
    rec.firstframe = now;
    car.link_CurrentGhostFrame = 0;
  }
  // The ghost flies from the player's lap start to the end of its own lap.
  if (rec.laps < 0 || car.RaceIsOver() != 0 || car.link_CurrentGhostFrame >= car.l_GhostLap.size()) {
    car.link_CurrentGhostFrame = car.l_GhostLap.size() + 1;
    return;
  }
  const TGhostFrame& f = car.l_GhostLap[car.link_CurrentGhostFrame];
  const bool first = car.link_CurrentGhostFrame == 0;
  car.oldgx = first ? f.x : car.gx;
  car.oldgy = first ? f.y : car.gy;
  car.gx = f.x;
  car.gy = f.y;
  car.gdirection = f.direction;
  ++car.link_CurrentGhostFrame;
}
