// Using the held weapon.
#include "race/car.h"
#include "race/weapon.h"

namespace {

enum Code {
  kNone = 0,
  kPlasma = 1,
  kPlasma3 = 2,
  kLaser = 3,
  kLaser3 = 4,
  kMines = 5,
  kMissile = 6,
  kTurbo = 7,
  kCannon = 8,
  kShield = 9,
  kBomb = 10
};

// Shortest time between two drops of a mine or a bomb, and between two
// cannon shells.
constexpr int kDropInterval = 250;
constexpr int kCannonInterval = 100;

// Spread of the outer shots of a triple plasma and a triple laser.
constexpr float kPlasmaSpread = 6;
constexpr float kLaserSpread = 15;

// Three shots from the same point: ahead, to the left and to the right.
template <class W>
void FireThree(TCar& ship, float spread) {
  const float heading = ship.direction;
  W::Create(ship);
  ship.direction = heading - spread;
  W::Create(ship);
  ship.direction = heading + spread;
  W::Create(ship);
  ship.direction = heading;
}

}  // namespace

int TCar::FireWeapon() {
  const bool tooSoonToDrop = lastweaponshot > world->clock - kDropInterval;
  switch (weapon) {
    case kNone:
      return 0;
    case kPlasma:
      TWeapon_Plasma::Create(*this);
      break;
    case kPlasma3:
      FireThree<TWeapon_Plasma>(*this, kPlasmaSpread);
      break;
    case kLaser:
      TWeapon_Laser::Create(*this);
      break;
    case kLaser3:
      FireThree<TWeapon_Laser>(*this, kLaserSpread);
      break;
    case kMines:
      if (tooSoonToDrop) return 0;
      TWeapon_Mine::Create(*this);
      break;
    case kMissile:
      TWeapon_Missile::Create(*this);
      break;
    case kTurbo:
      kers = 100;
      Report(TRaceEventKind::kPowerUp, kTurbo);
      break;
    case kCannon:
      if (lastweaponshot > world->clock - kCannonInterval) return 0;
      TWeapon_Cannon::Create(*this);
      break;
    case kShield:
      weaponshieldalpha = 40;
      Report(TRaceEventKind::kPowerUp, kShield);
      break;
    case kBomb:
      if (tooSoonToDrop) return 0;
      TWeapon_Bomb::Create(*this);
      break;
    default:
      break;
  }
  lastweaponshot = world->clock;
  --weaponcount;
  if (weaponcount <= 0) weapon = kNone;
  return 0;
}
