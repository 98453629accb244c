// The weapons that fly: plasma, laser, missile and cannon shells.
#include <cmath>

#include "common/geometry.h"
#include "race/ship_tuning.h"
#include "race/weapon.h"

namespace {

// Hit kinds passed to TCar::Hit: the weapon codes of the single shots.
enum HitKind { kPlasmaHit = 1, kLaserHit = 3, kMissileHit = 6, kCannonHit = 8 };
// Expiry kinds: the explosion left behind.
enum Blast { kFlares = 1, kSparks = 2, kFlaresAndSparks = 3 };

// Walls a laser survives: more in survival races, where shots are few.
int LaserBounces(const TRaceWorld& world) { return world.type == 4 ? 10 : 4; }

// A missile only turns towards a ship this far off its heading.
constexpr double kMissileCone = 45;
// Ships this far off or further are not chased.
constexpr double kMissileRange = 9999;

}  // namespace

TWeapon_Plasma::TWeapon_Plasma(const TCar& ship)
    : TWeapon(Kind::kPlasma, ship, g_ShipTuning.weaponspeed_plasma) {}

std::shared_ptr<TWeapon_Plasma> TWeapon_Plasma::Create(TCar& ship) { return Launch<TWeapon_Plasma>(ship); }

void TWeapon_Plasma::Update() {
  Move();
  // A wall does not end the step: the shot may still reach a ship or a mine
  // from where it was put back.
  if (CheckWalls() != 0) Expire(kFlares);
  if (const TCarPtr ship = CheckShips(32)) {
    ship->Hit(kPlasmaHit, 0, 0);
    Expire(kFlares);
  }
  if (CheckMines() != 0) {
    Expire(kFlares);
    return;
  }
}

TWeapon_Laser::TWeapon_Laser(const TCar& ship)
    : TWeapon(Kind::kLaser, ship, g_ShipTuning.weaponspeed_laser) {}

std::shared_ptr<TWeapon_Laser> TWeapon_Laser::Create(TCar& ship) { return Launch<TWeapon_Laser>(ship); }

void TWeapon_Laser::Update() {
  Move();
  if (CheckWalls() != 0) {
    ++bouncecount;
    Report(TRaceEventKind::kRicochet);
    if (bouncecount > LaserBounces(*world)) Expire(kSparks);
  }
  if (const TCarPtr ship = CheckShips(24)) {
    ship->Hit(kLaserHit, 0, 0);
    Expire(kSparks);
    return;
  }
  if (CheckMines() != 0) Expire(kSparks);
}

TWeapon_Missile::TWeapon_Missile(const TCar& ship)
    : TWeapon(Kind::kMissile, ship, g_ShipTuning.weaponspeed_missile) {}

std::shared_ptr<TWeapon_Missile> TWeapon_Missile::Create(TCar& ship) {
  return Launch<TWeapon_Missile>(ship);
}

void TWeapon_Missile::Update() {
  // Home on the nearest other ship still racing, when it lies ahead.
  const TCar* target = nullptr;
  double best = kMissileRange * kMissileRange;  // squared: no root needed to compare
  for (const TCarPtr& car : world->cars) {
    if (car->id == firedby || car->damage >= 100) continue;
    const double dx = car->x - x, dy = car->y - y;
    const double d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      target = car.get();
    }
  }
  // With nobody left to chase it flies straight.
  if (target) {
    // The turn from the heading to the target's bearing, both as vectors:
    // their cross and dot products give it in one arc tangent.
    const Trig& heading = Heading();
    const double dx = target->x - x, dy = target->y - y;
    const double d = Atan2Deg(heading.cos * dy - heading.sin * dx, heading.cos * dx + heading.sin * dy);
    if (std::fabs(d) < kMissileCone) {
      const float turn = g_ShipTuning.weaponturn_missile;
      direction = d < 0 ? direction - turn : direction + turn;
    }
  }
  Move();
  if (CheckWalls() != 0) Expire(kSparks);
  if (const TCarPtr ship = CheckShips(24)) {
    ship->Hit(kMissileHit, 0, 0);
    Expire(kFlaresAndSparks);
    return;
  }
  if (CheckMines() != 0) {
    Expire(kSparks);
    return;
  }
}

TWeapon_Cannon::TWeapon_Cannon(const TCar& ship)
    : TWeapon(Kind::kCannon, ship, g_ShipTuning.weaponspeed_cannon) {}

std::shared_ptr<TWeapon_Cannon> TWeapon_Cannon::Create(TCar& ship) { return Launch<TWeapon_Cannon>(ship); }

void TWeapon_Cannon::Update() {
  Move();
  if (CheckWalls() != 0) Expire(kSparks);
  if (const TCarPtr ship = CheckShips(24)) {
    ship->Hit(kCannonHit, 0, 0);
    Expire(kSparks);
  }
  if (CheckMines() != 0) Expire(kSparks);
}
