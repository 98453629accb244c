// The weapon list and what every kind of weapon shares: moving, finding
// ships and mines, expiring and its volume.
#include "race/weapon.h"

#include <algorithm>

#include "common/geometry.h"
#include "fx/particle.h"
#include "race/weapon_walk.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"

std::vector<TWeaponPtr> l_Weapons;
TWeapon::Walk* TWeapon::walk_ = nullptr;

namespace {

// Nearer than `reach`, without the square root.
bool Within(double dx, double dy, double reach) { return dx * dx + dy * dy < reach * reach; }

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
  const std::vector<TWeaponPtr> all = l_Weapons;
  // Every shot looks for mines and bombs: picked out once per update and
  // packed together, they are quickly gone through.
  Walk walk;
  for (const TWeaponPtr& w : all) {
    if (w->IsTrap()) walk.traps.push_back({w.get(), w->x, w->y, w->firedby, w->kind == Kind::kMine, true});
  }
  walk_ = &walk;
  auto trap = walk.traps.begin();
  for (const TWeaponPtr& weapon : all) {
    if (weapon->listed_) weapon->Update();
    if (weapon->IsTrap()) (trap++)->Refresh();
  }
  walk_ = nullptr;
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
  // Mines and bombs mostly stand still: no need for the sums.
  if (speed == 0) return;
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
    if (car->damage < 100 && car->id != firedby && Within(car->x - x, car->y - y, radius)) return car;
  }
  return nullptr;
}

int TWeapon::CheckMines() {
  // Another ship's mine wins over any bomb; the first of each in list order.
  const auto reached = [this](bool isMine, int owner, float wx, float wy, bool bombFound) {
    if (isMine ? owner == firedby : bombFound) return false;
    return Within(static_cast<double>(wx) - x, static_cast<double>(wy) - y, kMineContact);
  };
  TWeapon* hit = nullptr;
  if (walk_) {
    Walk::Trap* found = nullptr;
    for (Walk::Trap& t : walk_->traps) {
      if (!t.listed || !reached(t.mine, t.firedby, t.x, t.y, found != nullptr)) continue;
      found = &t;
      if (t.mine) break;
    }
    if (found) {
      found->listed = false;
      hit = found->weapon;
    }
  } else {
    for (const TWeaponPtr& w : l_Weapons) {
      const bool isMine = w->kind == Kind::kMine;
      if (!w->IsTrap() || !reached(isMine, w->firedby, w->x, w->y, hit != nullptr)) continue;
      hit = w.get();
      if (isMine) break;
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
