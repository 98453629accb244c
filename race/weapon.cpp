// The weapon list and what every kind of weapon shares: moving, finding
// ships and mines, expiring.
#include "race/weapon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/geometry.h"
#include "race/weapon_walk.h"
#include "shell/log.h"
#include "track/track.h"

namespace {

// Nearer than `reach`, without the square root.
bool Within(double dx, double dy, double reach) { return dx * dx + dy * dy < reach * reach; }

// Mines and bombs go off when a shot comes this near.
constexpr double kMineContact = 20;
// Squares of the map of what is near: a shot's reach meets one or two.
constexpr double kNearSquare = 64;

}  // namespace

TWeapon::TWeapon(Kind kind, const TCar& ship, float weaponspeed)
    : kind(kind),
      world(ship.world),
      x(static_cast<float>(ship.x)),
      y(static_cast<float>(ship.y)),
      oldx(x),
      oldy(y),
      direction(ship.direction),
      speed(weaponspeed),
      firedby(ship.id),
      colour(ship.colour) {}

TWeaponWalk TWeaponWalk::Of(const TRaceWorld& world) {
  ReachMap near(kTrackW * 256.0, kTrackH * 256.0, kNearSquare);
  std::vector<TWeapon*> traps;
  std::vector<TrapGrid::Trap> entries;
  for (const TWeaponPtr& w : world.weapons) {
    if (!w->IsTrap()) continue;
    traps.push_back(w.get());
    const bool mine = w->kind == TWeapon::Kind::kMine;
    // Bombs never move; a mine moves only with a speed of its own, and may
    // then be anywhere by the time a shot looks.
    const bool moving = mine && w->speed != 0;
    entries.push_back({w->x, w->y, w->firedby, mine, moving, w->listed_});
    near.Mark(moving ? std::nan("") : w->x, w->y, kMineContact, kTrapNear);
  }
  std::vector<Ship> ships;
  for (size_t i = 0; i < world.cars.size(); ++i) {
    const TCar& car = *world.cars[i];
    ships.push_back({car.x, car.y, car.id, i});
    near.Mark(car.x, car.y, kShipReach, kShipNear);
  }
  std::sort(ships.begin(), ships.end(), [](const Ship& a, const Ship& b) { return a.x < b.x; });
  const TWallGrid* walls = world.track ? &world.track->WallGrid() : nullptr;
  return {std::move(traps), TrapGrid(std::move(entries)), std::move(ships), walls, std::move(near)};
}

void TWeapon::UpdateAll(TRaceWorld& world) {
  if (world.weapons.empty()) return;
  // Every shot looks for mines and bombs: picked out and bucketed once.
  TWeaponWalk walk = TWeaponWalk::Of(world);
  world.weaponwalk = &walk;
  // Weapons that expire during the walk stay in the list, marked, until it
  // is over (which also keeps each alive through its update): taking each
  // out at once would move all those behind it every time.
  struct EndWalk {
    TRaceWorld& world;
    ~EndWalk() {
      world.weaponwalk = nullptr;
      std::erase_if(world.weapons, [](const TWeaponPtr& w) { return !w->listed_; });
    }
  } end{world};
  const size_t count = world.weapons.size();
  size_t trap = 0;
  for (size_t i = 0; i < count; ++i) {
    TWeapon& weapon = *world.weapons[i];
    if (weapon.listed_) weapon.Update();
    if (weapon.IsTrap()) walk.Refresh(trap++);
  }
}

void TWeapon::ClearAll(TRaceWorld& world) {
  LogWrite("TWeapon.ClearAll");
  const std::vector<TWeaponPtr> all = std::move(world.weapons);
  world.weapons.clear();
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

void TWeapon::Report(TRaceEventKind what, int value) const {
  world->Report({what, firedby, value, x, y, direction, speed});
}

TCarPtr TWeapon::CheckShips(float radius) const {
  const std::vector<TCarPtr>& cars = world->cars;
  if (const TWeaponWalk* walk = Walk()) {
    // Most shots are nowhere near a ship.
    if (radius <= TWeaponWalk::kShipReach && (walk->near.At(x, y) & TWeaponWalk::kShipNear) == 0) return nullptr;
    // The ships level with the weapon (give or take a pixel for rounding),
    // of which the first in list order counts; for a dozen ships a straight
    // walk beats a binary search's guesses.
    const double left = x - radius - 1.0, right = x + radius + 1.0;
    size_t first = cars.size();
    for (const TWeaponWalk::Ship& ship : walk->ships) {
      if (ship.x < left) continue;
      if (ship.x >= right) break;
      if (ship.index > first || ship.id == firedby || !Within(ship.x - x, ship.y - y, radius)) continue;
      if (cars[ship.index]->damage < 100) first = ship.index;
    }
    return first < cars.size() ? cars[first] : nullptr;
  }
  for (const TCarPtr& car : cars) {
    // Most ships are far off: one difference tells.
    const double dx = car->x - x;
    if (std::fabs(dx) >= radius) continue;
    if (car->damage < 100 && car->id != firedby && Within(dx, car->y - y, radius)) return car;
  }
  return nullptr;
}

int TWeapon::CheckMines() {
  TWeapon* hit = nullptr;
  if (TWeaponWalk* walk = Walk()) {
    const int found =
        (walk->near.At(x, y) & TWeaponWalk::kTrapNear) != 0 ? walk->grid.Find(x, y, firedby, kMineContact) : -1;
    if (found >= 0) {
      walk->grid.Traps()[static_cast<size_t>(found)].live = false;
      hit = walk->traps[static_cast<size_t>(found)];
    }
  } else {
    // Another ship's mine wins over any bomb; the first of each in list order.
    for (const TWeaponPtr& w : world->weapons) {
      const bool isMine = w->kind == Kind::kMine;
      if (!w->IsTrap() || (isMine ? w->firedby == firedby : hit != nullptr)) continue;
      if (!Within(static_cast<double>(w->x) - x, static_cast<double>(w->y) - y, kMineContact)) continue;
      hit = w.get();
      if (isMine) break;
    }
  }
  if (!hit) return 0;
  hit->Expire(1);
  Report(TRaceEventKind::kTrapSetOff);
  return 1;
}

void TWeapon::Expire(int kind) {
  if (kind >= 1 && kind <= 4) Report(TRaceEventKind::kExpire, kind);
  if (!listed_) return;
  listed_ = false;
  // During the walk of the list its end takes the weapon out.
  if (Walk()) return;
  std::vector<TWeaponPtr>& weapons = world->weapons;
  const auto at = std::find_if(weapons.begin(), weapons.end(), [this](const TWeaponPtr& w) { return w.get() == this; });
  if (at != weapons.end()) weapons.erase(at);
}
