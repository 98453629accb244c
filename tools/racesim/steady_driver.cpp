#include "tools/racesim/steady_driver.h"

#include <cmath>

#include "common/geometry.h"
#include "race/car.h"
#include "race/ship_tuning.h"

namespace racesim {

namespace {

// 50 ms at 60 updates a second. Short for a reaction, but the point it
// steers for lies 150 or more ahead: a player who knows the track sees the
// bend coming, as this one does.
constexpr size_t kReactionUpdates = 3;
// Keys are all or nothing: within this error the player leaves them alone.
constexpr double kDeadBand = 4;
// Off thrust for bends sharper than this at speed; brake beyond the second.
constexpr double kLiftAngle = 50;
constexpr double kBrakeAngle = 80;

}  // namespace

void SteadyDriver::Look(const TCar& ship) {
  TShipControls keys;
  keys.thrust = true;
  if (ship.nextwp) {
    const double error = AngleDifference(ship.direction, GetAngle(ship.x, ship.y, ship.nextwp->x, ship.nextwp->y), 0);
    keys.right = error > kDeadBand;
    keys.left = error < -kDeadBand;
    const double fast = ship.topspeed * 0.6;
    if (std::fabs(error) > kLiftAngle && ship.speed > fast) keys.thrust = false;
    if (std::fabs(error) > kBrakeAngle && ship.speed > fast) keys.brake = true;
  }
  seen_.push_back(keys);
  if (seen_.size() > kReactionUpdates) {
    acting_ = seen_.front();
    seen_.pop_front();
  }
}

}  // namespace racesim
