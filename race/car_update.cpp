// One fixed update of one ship: its driver's controls and the motion step.
// speed, drift, steer and direction are 32-bit floats stored after every
// assignment while the arithmetic runs in double; the figures of a run
// depend on both.
#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "track/track.h"

namespace {

// A factor per 1/60 s as a factor per update. At 60 updates a second it is
// the factor itself (pow would return it exactly, only slower).
double PerUpdate(double factor, double e) { return e == 1 ? factor : std::pow(factor, e); }

float F(double value) { return static_cast<float>(value); }

}  // namespace

int TCar::Update(const TShipControls& controls) {
  const TTrack* track = world ? world->track.get() : nullptr;
  // Computer ships keep their terrain of the last race until the start.
  if (track && (world->racestatus != 0 || controller == 1)) terrain = GetTerrain(1, static_cast<float>(x), static_cast<float>(y));
  oldx = x;
  oldy = y;
  olddirection = direction;
  gassing = 0;
  if (!track || world->racestatus == 0) return 0;

  int driver = controller;
  if (driver == 1 && autopilot) driver = 0;
  if (RaceIsOver() != 0 && driver == 1) {
    driver = 0;
    if (!pilottookover) {
      pilottookover = true;
      const auto line = static_cast<size_t>(std::clamp(myracingline, 0, kRacingLines - 1));
      nextwp = TTrack::GetWayPoint(1, track->l_waypoints[line]);
    }
  }
  const int roadclear = CheckRoadClear();

  float sr = F(handling - static_cast<double>(speed) * 0.11);
  if (InOffSpell()) sr = F(sr * 0.35);

  if (driver == 1) {
    HumanControls(controls, sr);
  } else if (driver == 0) {
    PilotControls(sr, roadclear);
  }

  MotionStep();
  CheckCollisions();
  CheckPickUps();
  CheckWayLines();
  return 0;
}

void TCar::Drive(const TShipControls& controls, double turn) {
  const double gsf = GameSpeedFactor();
  if (controls.left) steer = F(steer - turn * gsf);
  if (controls.right) steer = F(steer + turn * gsf);
  if (controls.thrust) gassing = 1;
  if (controls.brake) gassing = -1;
  if (controls.fire) FireWeapon();
}

void TCar::HumanControls(const TShipControls& controls, float sr) {
  if (pitting != 0) return;
  Drive(controls, sr);

  // Keep the next waypoint current so the pilot can take over at any moment.
  const TTrack* track = world->track.get();
  if (!track || myracingline < 0 || myracingline >= kRacingLines) return;
  const TWayPointList& line = track->l_waypoints[static_cast<size_t>(myracingline)];
  if (line.empty()) return;
  if (!nextwp) nextwp = TTrack::GetWayPoint(1, track->l_waypoints[0]);
  const TWayPointPtr wp = track->NearestOnRacingLine(myracingline, static_cast<int>(x), static_cast<int>(y));
  if (wp && GetDistance(x, y, wp->x, wp->y) < 150) nextwp = wp;
  if (nextwp && GetDistance(x, y, nextwp->x, nextwp->y) < 150) nextwp = TTrack::GetWayPoint(nextwp->id + 1, line);
}

void TCar::MotionStep() {
  const TShipTuning& t = g_ShipTuning;
  const double gsf = GameSpeedFactor();
  // Decay factors are rates per 1/60 s whatever the update rate.
  const double e = 60.0 / g_UpdatesPerSecond;
  const bool offspell = InOffSpell();

  steer = F(steer * 0.5);

  double f = t.fric_gravel;
  if (terrain == 1) {
    f = t.fric_tarmac;
  } else if (terrain == 2) {
    f = t.fric_pitlane;
    if (damage < 100 && world->type != 3 && world->type != 4) damage = std::max(0.0, damage - shield);
  } else {
    AddDamage(static_cast<float>(t.damage_track * gsf), 0);
  }

  float a = F(accel);
  if (offspell) a = F(a * 0.75);

  float b = 0;
  if (kers > 0) {
    b = F(1 + kers / 500);
    a = F(static_cast<double>(a) * b * gsf);
    kers = std::max(0.0, kers - 0.75 * gsf);
  }

  switch (gassing) {
    case 1:
      speed = F(speed + (a - 0.01) * gsf);
      speed = F(speed * PerUpdate(f, e));
      break;
    case 0:
      speed = F(speed * PerUpdate(f + 0.005, e));
      break;
    case -1:
      speed = F(speed - (a + 0.01) * 0.5 * gsf);
      speed = F(speed * PerUpdate(f, e));
      break;
    default:
      break;
  }
  speed = F(speed * PerUpdate(limitspeed, e));

  double m = damage < 100 ? topspeed : 0;
  if (b > 1) m *= b;
  if (kers > 0) m *= 1.05;
  // Reversing is limited to 40 % of the cap.
  if (gassing == -1 && speed < 0) m *= 0.4;
  speed = F(std::clamp(static_cast<double>(speed), -m, m));

  direction = F(static_cast<double>(direction) + steer);
  if (direction < 0) direction = F(direction + 360.0);
  if (direction > 359) direction = F(direction - 360.0);

  x += CosDeg(direction) * speed * gsf;
  y += SinDeg(direction) * speed * gsf;

  // Turning at speed pushes the ship towards the outside of the turn.
  drift = F(drift + static_cast<double>(steer) * speed * -0.01);
  drift = F(drift * PerUpdate(static_cast<double>(t.drift) + static_cast<double>(1.0f / 150.0f), e));
  if (drift != 0) {
    x += CosDeg(direction + 90.0) * drift * gsf;
    y += SinDeg(direction + 90.0) * drift * gsf;
  }

  xvel *= PerUpdate(0.95, e);
  yvel *= PerUpdate(0.95, e);
  x += xvel * gsf;
  y += yvel * gsf;
}
