// The weapons that stay where they are dropped: mines and bombs.
#include "common/geometry.h"
#include "race/ship_tuning.h"
#include "race/weapon.h"

namespace {

enum HitKind { kMineHit = 5, kBombHit = 10 };
enum Blast { kFlares = 1, kFlaresAndSparks = 3 };

// Speed of the push a bomb gives every ship it hits, away from it.
constexpr double kBombPush = 10;

}  // namespace

TWeapon_Mine::TWeapon_Mine(const TCar& ship) : TWeapon(Kind::kMine, ship, g_ShipTuning.weaponspeed_mine) {}

std::shared_ptr<TWeapon_Mine> TWeapon_Mine::Create(TCar& ship) { return Launch<TWeapon_Mine>(ship); }

void TWeapon_Mine::Update() {
  // It spins, and with a speed of its own it circles.
  direction += 1;
  Move();
  if (const TCarPtr ship = CheckShips(24)) {
    ship->Hit(kMineHit, 0, 0);
    Expire(kFlares);
  }
}

TWeapon_Bomb::TWeapon_Bomb(const TCar& ship)
    : TWeapon(Kind::kBomb, ship, g_ShipTuning.weaponspeed_bomb), timer(ship.world->clock) {}

std::shared_ptr<TWeapon_Bomb> TWeapon_Bomb::Create(TCar& ship) { return Launch<TWeapon_Bomb>(ship); }

void TWeapon_Bomb::Update() {
  direction -= 1;
  if (world->clock <= timer + g_ShipTuning.weaponlife_bomb) return;
  for (const TCarPtr& car : world->cars) {
    if (car->damage >= 100 || GetDistance(x, y, car->x, car->y) >= g_ShipTuning.weaponradius_bomb) continue;
    const double away = GetAngle(x, y, car->x, car->y);
    car->Hit(kBombHit, static_cast<float>(kBombPush * CosDeg(away)), static_cast<float>(kBombPush * SinDeg(away)));
  }
  Report(TRaceEventKind::kBlast);
  Expire(kFlaresAndSparks);
}
