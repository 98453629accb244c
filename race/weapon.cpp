// The weapon list and what every kind of weapon shares: moving, finding
// ships and mines, expiring and its volume.
#include "race/weapon.h"

#include <algorithm>

#include "common/geometry.h"
#include "fx/particle.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"

std::vector<TWeaponPtr> l_Weapons;

namespace {

// Mines and bombs go off when a shot comes this near.
constexpr double kMineContact = 20;
// Weapon sounds are heard at full effects volume within this distance of
// the player's ship, and fade with distance beyond it.
constexpr double kFullVolumeDistance = 100;

}  // namespace

TWeapon::TWeapon(Kind kind, const TCar& ship, plat::ImagePtr image, float weaponspeed)
    : kind(kind),
      img(std::move(image)),
      x(static_cast<float>(ship.x)),
      y(static_cast<float>(ship.y)),
      oldx(x),
      oldy(y),
      direction(ship.direction),
      speed(weaponspeed),
      firedby(ship.id),
      colour(ship.colour) {}

void TWeapon::UpdateAll() {
  if (l_Weapons.empty()) return;
  // Updates take weapons off the list (their own and the mines they hit):
  // walk a copy, which also keeps each weapon alive through its update.
  const std::vector<TWeaponPtr> walk = l_Weapons;
  for (const TWeaponPtr& weapon : walk) {
    if (weapon->listed_) weapon->Update();
  }
}

void TWeapon::ClearAll() {
  LogWrite("TWeapon.ClearAll");
  const std::vector<TWeaponPtr> all = std::move(l_Weapons);
  l_Weapons.clear();
  for (const TWeaponPtr& weapon : all) {
    weapon->listed_ = false;
    weapon->Expire(1);
  }
}

void TWeapon::Move() {
  oldx = x;
  oldy = y;
  x = static_cast<float>(x + speed * CosDeg(direction));
  y = static_cast<float>(y + speed * SinDeg(direction));
}

void TWeapon::SmokeTrail(float behind, float speedfactor) const {
  const double back = direction + 180.0;
  TParticle::Smoke(static_cast<int>(x + behind * CosDeg(back)), static_cast<int>(y + behind * SinDeg(back)), colour,
                   direction, speed * speedfactor, 1.0f);
}

TCarPtr TWeapon::CheckShips(float radius) const {
  if (!l_Cars) return nullptr;
  for (const TCarPtr& car : *l_Cars) {
    if (car->damage < 100 && car->id != firedby && GetDistance(x, y, car->x, car->y) < radius) return car;
  }
  return nullptr;
}

int TWeapon::CheckMines() {
  const auto near = [this](const TWeapon& other) { return GetDistance(x, y, other.x, other.y) < kMineContact; };
  TWeapon* hit = nullptr;
  // Another ship's mines first, then anyone's bombs.
  for (const TWeaponPtr& w : l_Weapons) {
    if (w->kind == Kind::kMine && w->firedby != firedby && near(*w)) {
      hit = w.get();
      break;
    }
  }
  if (!hit) {
    for (const TWeaponPtr& w : l_Weapons) {
      if (w->kind == Kind::kBomb && near(*w)) {
        hit = w.get();
        break;
      }
    }
  }
  if (!hit) return 0;
  hit->Expire(1);
  if (chn_Effect2 && snd_ExplosionMedium) {
    chn_Effect2->SetVolume(GetVolume());
    chn_Effect2->Play(snd_ExplosionMedium);
  }
  return 1;
}

void TWeapon::Expire(int kind) {
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  switch (kind) {
    case 1:
      TParticle::Explosion(ix, iy, colour, TParticle::kFlare, 1.0f);
      break;
    case 2:
      TParticle::Explosion(ix, iy, colour, TParticle::kSpark, 1.0f);
      break;
    case 3:
      TParticle::Explosion(ix, iy, colour, TParticle::kFlare, 1.0f);
      TParticle::Explosion(ix, iy, colour, TParticle::kSpark, 1.0f);
      break;
    case 4:
      TParticle::Explosion(ix, iy, colour, TParticle::kBits, 1.0f);
      break;
    default:
      break;
  }
  if (!listed_) return;
  listed_ = false;
  const auto at = std::find_if(l_Weapons.begin(), l_Weapons.end(), [this](const TWeaponPtr& w) { return w.get() == this; });
  if (at != l_Weapons.end()) l_Weapons.erase(at);
}

float TWeapon::GetVolume() const {
  const TCarPtr human = TCar::SelectHumanCar();
  double distance = human ? GetDistance(x, y, human->x, human->y) : 0;
  // Right beside the player it would otherwise grow without bound.
  distance = std::max(distance, kFullVolumeDistance);
  return static_cast<float>(g_EffectsVolume * 100 / distance);
}
