// The weapons that stay where they are dropped: mines and bombs.
#include "common/geometry.h"
#include "fx/particle.h"
#include "race/ship_tuning.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "track/view_options.h"

namespace {

enum HitKind { kMineHit = 5, kBombHit = 10 };
enum Blast { kFlares = 1, kFlaresAndSparks = 3 };

// The camera stays zoomed out this long after the player's bomb has blown.
constexpr int kBombZoomAfter = 1500;
// Speed of the push a bomb gives every ship it hits, away from it.
constexpr double kBombPush = 10;

}  // namespace

TWeapon_Mine::TWeapon_Mine(const TCar& ship) : TWeapon(Kind::kMine, ship, img_Mine, g_ShipTuning.weaponspeed_mine) {}

std::shared_ptr<TWeapon_Mine> TWeapon_Mine::Create(TCar& ship) { return Launch<TWeapon_Mine>(ship, snd_Mine); }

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
    : TWeapon(Kind::kBomb, ship, img_Bomb, g_ShipTuning.weaponspeed_bomb), timer(g_GameClock) {}

std::shared_ptr<TWeapon_Bomb> TWeapon_Bomb::Create(TCar& ship) {
  auto bomb = Launch<TWeapon_Bomb>(ship, snd_Bomb);
  // The player's own bomb: the camera pulls back to show the blast.
  const TCarPtr human = TCar::SelectHumanCar();
  if (human && human->id == ship.id) g_BombZoomUntil = g_GameClock + g_ShipTuning.weaponlife_bomb + kBombZoomAfter;
  return bomb;
}

void TWeapon_Bomb::Update() {
  direction -= 1;
  if (g_GameClock <= timer + g_ShipTuning.weaponlife_bomb) return;
  if (l_Cars) {
    for (const TCarPtr& car : *l_Cars) {
      if (car->damage >= 100 || GetDistance(x, y, car->x, car->y) >= g_ShipTuning.weaponradius_bomb) continue;
      const double away = GetAngle(x, y, car->x, car->y);
      car->Hit(kBombHit, static_cast<float>(kBombPush * CosDeg(away)), static_cast<float>(kBombPush * SinDeg(away)));
    }
  }
  if (chn_Effect4 && snd_ExplosionMedium) chn_Effect4->Play(snd_ExplosionMedium);
  TParticle::Ring(static_cast<int>(x), static_cast<int>(y), colour, 1.0f);
  Expire(kFlaresAndSparks);
}
