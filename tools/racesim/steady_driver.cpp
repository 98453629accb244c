#include "tools/racesim/steady_driver.h"

#include <cmath>

#include "common/geometry.h"
#include "race/car.h"
#include "race/race_world.h"
#include "race/ship_tuning.h"
#include "track/track.h"

namespace racesim {

namespace {

// 50 ms at 60 updates a second. Short for a reaction, but the point it
// steers for lies 150 or more ahead: a player who knows the track sees the
// bend coming, as this one does.
constexpr size_t kReactionUpdates = 3;
// Keys are all or nothing: within this error the player leaves them alone.
constexpr double kDeadBand = 4;
// Off thrust for bends sharper than this above half its top speed; brake
// beyond the second above 60 % (the marks the pilots go by).
constexpr double kLiftAngle = 40;
constexpr double kBrakeAngle = 50;
// Where the pilots turn into the pit lane and move on along it.
constexpr double kPitEntryReach = 120;
constexpr double kPitPointReach = 100;

}  // namespace

TWayPointPtr SteadyDriver::Target(const TCar& ship) {
  const TTrack* track = ship.world ? ship.world->track.get() : nullptr;
  if (!track) return ship.nextwp;
  const TWayPointList& pit = track->l_pitwaypoints;
  if (!pitTarget_ && ship.WantsPits() && ship.world->totallaps - ship.lapscomplete > 1) {
    const TWayPointPtr entry = TTrack::GetWayPoint(1, pit);
    if (entry && GetDistance(ship.x, ship.y, entry->x, entry->y) < kPitEntryReach) pitTarget_ = entry;
  }
  if (pitTarget_ && GetDistance(ship.x, ship.y, pitTarget_->x, pitTarget_->y) < kPitPointReach) {
    pitTarget_ = TTrack::GetWayPoint(pitTarget_->id + 1, pit);
    // Back at the pit line's first point: the visit is over.
    if (pitTarget_ && pitTarget_->id == 1) pitTarget_ = nullptr;
  }
  return pitTarget_ ? pitTarget_ : ship.nextwp;
}

TWayPointPtr SteadyDriver::PointAfter(const TCar& ship, const TWayPoint& target) const {
  const TTrack* track = ship.world ? ship.world->track.get() : nullptr;
  if (!track) return nullptr;
  if (pitTarget_) return TTrack::GetWayPoint(target.id + 1, track->l_pitwaypoints);
  if (ship.myracingline < 0 || ship.myracingline >= kRacingLines) return nullptr;
  return TTrack::GetWayPoint(target.id + 1, track->l_waypoints[static_cast<size_t>(ship.myracingline)]);
}

void SteadyDriver::Look(const TCar& ship) {
  TShipControls keys;
  keys.thrust = true;
  if (const TWayPointPtr target = Target(ship)) {
    const double error = AngleDifference(ship.direction, GetAngle(ship.x, ship.y, target->x, target->y), 0);
    keys.right = error > kDeadBand;
    keys.left = error < -kDeadBand;
    // The bend it sees coming: the point after the target.
    double bend = std::fabs(error);
    if (const TWayPointPtr after = PointAfter(ship, *target)) {
      bend = std::max(bend, AngleDifference(ship.direction, GetAngle(ship.x, ship.y, after->x, after->y), 1));
    }
    if (bend > kLiftAngle && ship.speed > ship.topspeed * 0.5) keys.thrust = false;
    if (bend > kBrakeAngle && ship.speed > ship.topspeed * 0.6) keys.brake = true;
  }
  seen_.push_back(keys);
  if (seen_.size() > kReactionUpdates) {
    acting_ = seen_.front();
    seen_.pop_front();
  }
}

}  // namespace racesim
