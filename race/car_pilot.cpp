// The computer pilot: follows its racing line, dodges ships sensed by the
// feelers, lifts before bends, limits its speed by difficulty, pits when
// damaged and now and then loses concentration for a moment.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/geometry.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "track/track.h"

namespace {

float F(double value) { return static_cast<float>(value); }

double DistanceTo(const TCar& car, const TWayPoint& wp) { return GetDistance(car.x, car.y, wp.x, wp.y); }

// Within this many degrees of its target a pilot is on a straight.
constexpr double kStraightAhead = 5;
// A pilot loses concentration on average once in this many updates.
constexpr int kOffSpellOdds = 6000;

}  // namespace

int TCar::CheckRoadClear() {
  if (pitting != 0) return 3;
  bool leftClear = true;
  bool rightClear = true;
  const float fx = F(x);
  const float fy = F(y);
  // The circles lie where they lie whichever ship is tested: place them once.
  coll_fleft.Place(fx, fy, speed, direction);
  coll_fright.Place(fx, fy, speed, direction);
  coll_left.Place(fx, fy, 1, direction);
  coll_right.Place(fx, fy, 1, direction);
  // A ship beyond every circle's far edge is in none of them: most ships
  // are, and need no closer look.
  TCollCircle* const circles[] = {&coll_fleft, &coll_fright, &coll_left, &coll_right};
  double reach = 0;
  for (const TCollCircle* c : circles) {
    const double ox = c->myx - static_cast<double>(fx), oy = c->myy - static_cast<double>(fy);
    reach = std::max(reach, std::sqrt(ox * ox + oy * oy) + c->mysize + 1);
  }
  for (const TCarPtr& c : world->cars) {
    if (c.get() == this || c->damage >= 100) continue;
    const float cx = F(c->x);
    const float cy = F(c->y);
    const double dx = static_cast<double>(cx) - fx, dy = static_cast<double>(cy) - fy;
    if (dx * dx + dy * dy > reach * reach) {
      for (TCollCircle* circle : circles) circle->mystate = 0;
      continue;
    }
    // All four are checked for every ship so the circles show the last one tested.
    if (coll_fleft.Contains(cx, cy) == 1) leftClear = false;
    if (coll_fright.Contains(cx, cy) == 1) rightClear = false;
    if (coll_left.Contains(cx, cy) == 1) leftClear = false;
    if (coll_right.Contains(cx, cy) == 1) rightClear = false;
  }
  if (leftClear && rightClear) return 3;
  return leftClear ? 1 : 2;
}

bool TCar::WantsPits() const {
  if (world->type == 3 || world->type == 4) return false;
  const int lapsleft = world->totallaps - lapscomplete;
  return (damage > 30 && lapsleft > 4) || (damage > 50 && lapsleft > 2) || (damage > 75 && lapsleft > 1);
}

TCarPtr TCar::WeaponTarget() const {
  // The leader aims at the last ship, everyone else at the ship just ahead.
  const int target = position > 1 ? position - 1 : static_cast<int>(world->cars.size());
  const TCarPtr car = world->ShipAt(target);
  if (!car || car.get() == this || car->damage >= 100 || GetDistance(x, y, car->x, car->y) >= 600) return nullptr;
  return car;
}

bool TCar::WantsToFire() const {
  if (weapon == 0 || std::fabs(dir2wp) >= 1 || speed <= g_ShipTuning.topspeed_standard * 0.5) return false;
  // Mines, boost, weapon shield and bomb need no aim.
  if (weapon == 5 || weapon == 7 || weapon == 9 || weapon == 10) return true;
  return WeaponTarget() != nullptr;
}

double TCar::DifficultySpeedLimit(double previous) const {
  const TShipTuning& t = g_ShipTuning;
  double comspeed = 0;
  switch (world->difficulty) {
    case 1:
      comspeed = t.comspeed_easy;
      break;
    case 2:
      comspeed = t.comspeed_normal;
      break;
    case 3:
      comspeed = t.comspeed_hard;
      break;
    default:
      return previous;
  }
  // The levels differ in how a pilot takes bends; on a straight (its
  // target nearly dead ahead) every pilot goes flat out.
  if (std::fabs(dir2wp) < kStraightAhead) return 1;
  return 1 - std::fabs(dir2wp / comspeed);
}

void TCar::PilotControls(float sr, int roadclear) {
  const TTrack* track = world->track.get();
  if (!track) return;
  const int lineIndex = std::clamp(myracingline, 0, kRacingLines - 1);
  const TWayPointList& line = track->l_waypoints[static_cast<size_t>(lineIndex)];
  const TWayPointList& pit = track->l_pitwaypoints;

  if (!nextwp) nextwp = TTrack::GetWayPoint(1, line);

  const bool want = WantsPits();
  if (want && pitting == 0 && world->totallaps - lapscomplete > 1) {
    const TWayPointPtr entry = TTrack::GetWayPoint(1, pit);
    if (entry && DistanceTo(*this, *entry) < 120) {
      pitting = 1;
      nextwp = entry;
    }
  }

  if (pitting != 0) {
    if (nextwp && DistanceTo(*this, *nextwp) < 100) {
      nextwp = TTrack::GetWayPoint(nextwp->id + 1, pit);
      // Wrapping back to the pit line's first point ends the visit.
      if (nextwp && nextwp->id == 1) {
        nextwp = track->NearestOnRacingLine(lineIndex, static_cast<int>(x), static_cast<int>(y));
        pitting = 0;
      }
    }
  } else if (nextwp && DistanceTo(*this, *nextwp) < 150) {
    nextwp = TTrack::GetWayPoint(nextwp->id + 1, line);
  }

  if (nextwp) {
    if (world->random.Rand(1, kOffSpellOdds) == 1) {
      randomoffspell = world->clock;
      LogWrite("Random spell:" + std::to_string(id));
    }
    if (InOffSpell()) sr = F(sr * 0.35);

    dir2wp = AngleDifference(direction, GetAngle(x, y, nextwp->x, nextwp->y), 0);

    if (world->clock < backoffuntil) {
      // Backing off a wall: reverse, nose swinging towards the target.
      TShipControls controls;
      controls.left = dir2wp < -2.0 * sr;
      controls.right = dir2wp > 2.0 * sr;
      controls.brake = true;
      Drive(controls, sr);
      limitspeed = 1;
    } else {
      RaceControls(sr, roadclear, line, want);
    }
  }

  if (pitting != 0 && nextwp && nextwp->id < 3 && limitspeed > 0.985) limitspeed = 0.985;
}

void TCar::RaceControls(float sr, int roadclear, const TWayPointList& line, bool want) {
  TShipControls controls;
  controls.left = dir2wp < -2.0 * sr || roadclear == 1;
  controls.right = dir2wp > 2.0 * sr || roadclear == 2;
  controls.fire = WantsToFire();
  controls.thrust = true;
  if (pitting == 0 && speed > 1) {
    if (std::fabs(dir2wp) > 35) controls.thrust = false;
    if (const TWayPointPtr w2 = TTrack::GetWayPoint(nextwp->id + 1, line)) {
      const double a2 = AngleDifference(direction, GetAngle(x, y, w2->x, w2->y), 1);
      if (a2 > 40 && speed > topspeed * 0.5) controls.thrust = false;
      if (a2 > 50 && speed > topspeed * 0.6) controls.brake = true;
    }
  }
  // The pilot turns the ship as fast as the keys would, no faster.
  Drive(controls, sr);

  // Wanting the pits near the end of the lap: brake harder for the bend.
  if (want && lastwayline > static_cast<int>(world->track->l_waylines.size()) - 2) dir2wp *= 3;

  limitspeed = DifficultySpeedLimit(limitspeed);
  limitspeed = CatchUpLimit(limitspeed);
  if (InOffSpell()) limitspeed = 1;
  limitspeed = std::clamp(limitspeed, 0.5, 1.0);
  if (RaceIsOver() != 0) limitspeed = 0.985;
}

double TCar::CatchUpLimit(double limit) const {
  const TCarPtr human = world->HumanShip();
  // A human whose race is over (finished, wrecked or eliminated) is nobody
  // to wait for.
  if (!human || human->RaceIsOver() != 0 || !world->track) return limit;
  const int n = static_cast<int>(world->track->l_waylines.size());
  const int hp = human->lapscomplete * n + human->lastwayline;
  const int mp = lapscomplete * n + lastwayline;
  // Well ahead of the human: ease off a little on straights, and in sharp
  // bends lift the limit to the floor.
  if (hp > 1 && hp < mp - 1) {
    limit -= (mp - hp) / 500.0;
    if (limit < 0.975) limit = 0.975;
  }
  // Well behind: the bends of its level no longer hold it back, so a
  // player who gets away is chased.
  if (hp > 1 && mp < hp - 1) limit = 1;
  return limit;
}
