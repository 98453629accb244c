// The weapons that fly: plasma, laser, missile and cannon shells.
#include <cmath>

#include "common/geometry.h"
#include "race/ship_tuning.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"

namespace {

// Hit kinds passed to TCar::Hit: the weapon codes of the single shots.
enum HitKind { kPlasmaHit = 1, kLaserHit = 3, kMissileHit = 6, kCannonHit = 8 };
// Expiry kinds: the explosion left behind.
enum Blast { kFlares = 1, kSparks = 2, kFlaresAndSparks = 3 };

// Walls a laser survives: more in survival races, where shots are few.
int LaserBounces() { return g_RaceType == 4 ? 10 : 4; }

// A missile only turns towards a ship this far off its heading.
constexpr double kMissileCone = 45;
// Far above the few units in the last place by which the squared distance
// and the distance itself can be off.
constexpr double kSurelyFurther = 1 + 1e-9;
// A little below the cosine of 45 degrees (0.70710678...): a bearing whose
// cosine is lower lies surely outside the cone, rounding and all.
constexpr double kWellOffCone = 0.7071;

}  // namespace

TWeapon_Plasma::TWeapon_Plasma(const TCar& ship)
    : TWeapon(Kind::kPlasma, ship, img_Plasma, g_ShipTuning.weaponspeed_plasma) {}

std::shared_ptr<TWeapon_Plasma> TWeapon_Plasma::Create(TCar& ship) { return Launch<TWeapon_Plasma>(ship, snd_Plasma); }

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
  SmokeTrail(16, 0.75f);
}

TWeapon_Laser::TWeapon_Laser(const TCar& ship)
    : TWeapon(Kind::kLaser, ship, img_Laser, g_ShipTuning.weaponspeed_laser) {}

std::shared_ptr<TWeapon_Laser> TWeapon_Laser::Create(TCar& ship) { return Launch<TWeapon_Laser>(ship, snd_Laser); }

void TWeapon_Laser::Update() {
  Move();
  if (CheckWalls() != 0) {
    ++bouncecount;
    if (chn_Effect1 && snd_Ricochet) {
      chn_Effect1->SetVolume(GetVolume());
      chn_Effect1->Play(snd_Ricochet);
    }
    if (bouncecount > LaserBounces()) Expire(kSparks);
  }
  if (const TCarPtr ship = CheckShips(24)) {
    ship->Hit(kLaserHit, 0, 0);
    Expire(kSparks);
    return;
  }
  if (CheckMines() != 0) Expire(kSparks);
}

TWeapon_Missile::TWeapon_Missile(const TCar& ship)
    : TWeapon(Kind::kMissile, ship, img_Missile, g_ShipTuning.weaponspeed_missile) {}

std::shared_ptr<TWeapon_Missile> TWeapon_Missile::Create(TCar& ship) {
  return Launch<TWeapon_Missile>(ship, snd_Missile);
}

void TWeapon_Missile::Update() {
  // Home on the nearest other ship still racing, when it lies ahead.
  const TCar* target = nullptr;
  double best = 9999;
  if (l_Cars) {
    for (const TCarPtr& car : *l_Cars) {
      if (car->id == firedby || car->damage >= 100) continue;
      // The square root only for a ship that may be nearer: a square this
      // much above the best's is surely no nearer, rounding and all.
      const double dx = car->x - x, dy = car->y - y;
      if (dx * dx + dy * dy > best * best * kSurelyFurther) continue;
      const double d = GetDistance(x, y, car->x, car->y);
      if (d < best) {
        best = d;
        target = car.get();
      }
    }
  }
  // With nobody left to chase it flies straight.
  if (target) {
    // Well off the cone the cosine of the target's bearing tells, without
    // working out the angles.
    const Trig& heading = Heading();
    const double along = heading.cos * (target->x - x) + heading.sin * (target->y - y);
    const bool wellOff = best > 0 && along < kWellOffCone * best;
    const double d = wellOff ? 180 : AngleDifference(direction, GetAngle(x, y, target->x, target->y), 0);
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
  SmokeTrail(32, 0.85f);
}

TWeapon_Cannon::TWeapon_Cannon(const TCar& ship)
    : TWeapon(Kind::kCannon, ship, img_Cannon, g_ShipTuning.weaponspeed_cannon) {}

std::shared_ptr<TWeapon_Cannon> TWeapon_Cannon::Create(TCar& ship) { return Launch<TWeapon_Cannon>(ship, snd_Cannon); }

void TWeapon_Cannon::Update() {
  Move();
  if (CheckWalls() != 0) Expire(kSparks);
  if (const TCarPtr ship = CheckShips(24)) {
    ship->Hit(kCannonHit, 0, 0);
    Expire(kSparks);
  }
  if (CheckMines() != 0) Expire(kSparks);
}
