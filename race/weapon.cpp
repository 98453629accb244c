// The weapon list and what every kind of weapon shares: moving, finding
// ships and mines, expiring and its volume.
#include "race/weapon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/geometry.h"
#include "fx/particle.h"
#include "race/weapon_walk.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "track/track.h"
#include "track/view_options.h"

std::vector<TWeaponPtr> l_Weapons;
TWeapon::Walk* TWeapon::walk_ = nullptr;

namespace {

// Nearer than `reach`, without the square root.
bool Within(double dx, double dy, double reach) { return dx * dx + dy * dy < reach * reach; }

// Mines and bombs go off when a shot comes this near.
constexpr double kMineContact = 20;
// Squares of the map of what is near: a shot's reach meets one or two.
constexpr double kNearSquare = 64;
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

TWeapon::Walk TWeapon::Walk::Of(const std::vector<TWeaponPtr>& weapons) {
  ReachMap near(kTrackW * 256.0, kTrackH * 256.0, kNearSquare);
  std::vector<TWeapon*> traps;
  std::vector<TrapGrid::Trap> entries;
  for (const TWeaponPtr& w : weapons) {
    if (!w->IsTrap()) continue;
    traps.push_back(w.get());
    const bool mine = w->kind == Kind::kMine;
    // Bombs never move; a mine moves only with a speed of its own, and may
    // then be anywhere by the time a shot looks.
    const bool moving = mine && w->speed != 0;
    entries.push_back({w->x, w->y, w->firedby, mine, moving, w->listed_});
    near.Mark(moving ? std::nan("") : w->x, w->y, kMineContact, kTrapNear);
  }
  std::vector<Ship> ships;
  if (l_Cars) {
    for (size_t i = 0; i < l_Cars->size(); ++i) {
      const TCar& car = *(*l_Cars)[i];
      ships.push_back({car.x, car.y, car.id, i});
      near.Mark(car.x, car.y, kShipReach, kShipNear);
    }
  }
  std::sort(ships.begin(), ships.end(), [](const Ship& a, const Ship& b) { return a.x < b.x; });
  const TWallGrid* walls = g_CurrentTrack ? &g_CurrentTrack->WallGrid() : nullptr;
  return {std::move(traps), TrapGrid(std::move(entries)), std::move(ships), walls, std::move(near)};
}

void TWeapon::UpdateAll() {
  if (l_Weapons.empty()) return;
  // Every shot looks for mines and bombs: picked out and bucketed once.
  Walk walk = Walk::Of(l_Weapons);
  walk_ = &walk;
  // Weapons that expire during the walk stay in the list, marked, until it
  // is over (which also keeps each alive through its update): taking each
  // out at once would move all those behind it every time.
  struct EndWalk {
    ~EndWalk() {
      walk_ = nullptr;
      std::erase_if(l_Weapons, [](const TWeaponPtr& w) { return !w->listed_; });
    }
  } end;
  const size_t count = l_Weapons.size();
  size_t trap = 0;
  for (size_t i = 0; i < count; ++i) {
    TWeapon& weapon = *l_Weapons[i];
    if (weapon.listed_) weapon.Update();
    if (weapon.IsTrap()) walk.Refresh(trap++);
  }
}

void TWeapon::ClearAll() {
  LogWrite("TWeapon.ClearAll");
  // A race quit while the player's bomb was about to blow must not leave the
  // next race zoomed out.
  g_BombZoomUntil = 0;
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
  const Trig& heading = Heading();
  x = static_cast<float>(x + speed * heading.cos);
  y = static_cast<float>(y + speed * heading.sin);
}

const TWeapon::Trig& TWeapon::Heading() {
  if (heading_.direction != direction) heading_ = {direction, CosDeg(direction), SinDeg(direction)};
  return heading_;
}

void TWeapon::SmokeTrail(float behind, float speedfactor) {
  const Trig& heading = Heading();
  TParticle::Smoke(static_cast<int>(x - behind * heading.cos), static_cast<int>(y - behind * heading.sin), colour,
                   heading.cos, heading.sin, speed * speedfactor, 1.0f);
}

TCarPtr TWeapon::CheckShips(float radius) const {
  if (!l_Cars) return nullptr;
  if (walk_) {
    // Most shots are nowhere near a ship.
    if (radius <= Walk::kShipReach && (walk_->near.At(x, y) & Walk::kShipNear) == 0) return nullptr;
    // The ships level with the weapon (give or take a pixel for rounding),
    // of which the first in list order counts; for a dozen ships a straight
    // walk beats a binary search's guesses.
    const double left = x - radius - 1.0, right = x + radius + 1.0;
    size_t first = l_Cars->size();
    for (const Walk::Ship& ship : walk_->ships) {
      if (ship.x < left) continue;
      if (ship.x >= right) break;
      if (ship.index > first || ship.id == firedby || !Within(ship.x - x, ship.y - y, radius)) continue;
      if ((*l_Cars)[ship.index]->damage < 100) first = ship.index;
    }
    return first < l_Cars->size() ? (*l_Cars)[first] : nullptr;
  }
  for (const TCarPtr& car : *l_Cars) {
    // Most ships are far off: one difference tells.
    const double dx = car->x - x;
    if (std::fabs(dx) >= radius) continue;
    if (car->damage < 100 && car->id != firedby && Within(dx, car->y - y, radius)) return car;
  }
  return nullptr;
}

int TWeapon::CheckMines() {
  TWeapon* hit = nullptr;
  if (walk_) {
    const int found =
        (walk_->near.At(x, y) & Walk::kTrapNear) != 0 ? walk_->grid.Find(x, y, firedby, kMineContact) : -1;
    if (found >= 0) {
      walk_->grid.Traps()[static_cast<size_t>(found)].live = false;
      hit = walk_->traps[static_cast<size_t>(found)];
    }
  } else {
    // Another ship's mine wins over any bomb; the first of each in list order.
    for (const TWeaponPtr& w : l_Weapons) {
      const bool isMine = w->kind == Kind::kMine;
      if (!w->IsTrap() || (isMine ? w->firedby == firedby : hit != nullptr)) continue;
      if (!Within(static_cast<double>(w->x) - x, static_cast<double>(w->y) - y, kMineContact)) continue;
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
  // During the walk of the list its end takes the weapon out.
  if (walk_) return;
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
