#pragma once
// Weapons in play: shots, mines and bombs. Every live weapon is in its race
// world's `weapons`, in the order it was made, which is also the order of
// updates and drawing; a weapon leaves the list when it expires (one
// expiring during UpdateAll when that walk is over). Firing and pickups are
// TCar's (race/car_fire.cpp, race/car_pickups.cpp); damage is TCar::Hit's.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "race/car.h"

class TWeapon {
public:
  // Mines and bombs are found by their kind (CheckMines), not by a cast.
  enum class Kind { kPlasma, kLaser, kMine, kMissile, kCannon, kBomb };

  const Kind kind;
  TRaceWorld* const world;  // the race it is in play in
  float x = 0, y = 0;
  float oldx = 0, oldy = 0;  // before the last move: drawing blend and wall test
  float direction = 0;       // degrees; also the drawing rotation
  float speed = 0;           // pixels per update
  int firedby = 0;           // id of the ship that fired it
  std::string colour;        // the firing ship's "RRGGBB"

  virtual ~TWeapon() = default;
  TWeapon(const TWeapon&) = delete;
  TWeapon& operator=(const TWeapon&) = delete;

  // Every weapon once, in list order. Weapons expired during the walk are
  // skipped; the walk goes on with the next one still in the list.
  static void UpdateAll(TRaceWorld& world);
  // Expires every weapon with a small explosion (the race is over).
  static void ClearAll(TRaceWorld& world);

  virtual void Update() = 0;
  // 1 when the last move crossed a wall: the weapon is put back and its
  // heading mirrored about the wall (race/weapon_walls.cpp).
  int CheckWalls();
  // The first racing ship, other than the firer's, nearer than radius.
  TCarPtr CheckShips(float radius) const;
  // 1 when the weapon touched another ship's mine or anyone's bomb, which
  // is then removed (a bomb without its blast).
  int CheckMines();
  // Explosion by kind (1 flares, 2 sparks, 3 both, 4 bits, other none), then
  // off the list; a weapon already off the list only adds the explosion.
  void Expire(int kind);
  // Reports an event of this weapon's ship at the weapon's place.
  void Report(TRaceEventKind what, int value = 0) const;

protected:
  // At the ship, on its heading, at `weaponspeed`; not yet in play.
  TWeapon(Kind kind, const TCar& ship, float weaponspeed);
  // Makes a weapon of type W at the ship, puts it in the ship's world and
  // reports the launch.
  template <class W>
  static std::shared_ptr<W> Launch(TCar& ship);
  // Remembers where it was and goes on one step along its heading.
  void Move();
  // Mines and bombs: what shots set off.
  bool IsTrap() const { return kind == Kind::kMine || kind == Kind::kBomb; }

  // Cosine and sine of an angle worked out from `direction`, kept until the
  // direction changes: most shots fly straight for all their life.
  struct Trig {
    float direction = std::numeric_limits<float>::quiet_NaN();  // never equal: the first use works them out
    double cos = 0, sin = 0;
  };
  // Of the heading itself.
  const Trig& Heading();

private:
  bool listed_ = false;  // in play (in g_Race.weapons, or leaving it at the walk's end)
  Trig heading_;

  // The walk of the world's UpdateAll under way, if any
  // (race/weapon_walk.h).
  const TWeaponWalk* Walk() const { return world->weaponwalk; }
  TWeaponWalk* Walk() { return world->weaponwalk; }
  friend struct TWeaponWalk;
};

template <class W>
std::shared_ptr<W> TWeapon::Launch(TCar& ship) {
  auto weapon = std::make_shared<W>(ship);
  weapon->listed_ = true;
  ship.world->weapons.push_back(weapon);
  weapon->Report(TRaceEventKind::kLaunch, static_cast<int>(weapon->kind));
  return weapon;
}

class TWeapon_Plasma final : public TWeapon {
public:
  static std::shared_ptr<TWeapon_Plasma> Create(TCar& ship);
  void Update() override;
  explicit TWeapon_Plasma(const TCar& ship);
};

// Bounces off walls until it has hit too many.
class TWeapon_Laser final : public TWeapon {
public:
  int bouncecount = 0;
  static std::shared_ptr<TWeapon_Laser> Create(TCar& ship);
  void Update() override;
  explicit TWeapon_Laser(const TCar& ship);
};

// Spins where it was dropped (or circles, with a speed) until another ship
// touches it or another ship's shot reaches it; never expires by itself.
class TWeapon_Mine final : public TWeapon {
public:
  static std::shared_ptr<TWeapon_Mine> Create(TCar& ship);
  void Update() override;
  explicit TWeapon_Mine(const TCar& ship);
};

// Turns towards the nearest other ship within 45 degrees of its heading.
class TWeapon_Missile final : public TWeapon {
public:
  static std::shared_ptr<TWeapon_Missile> Create(TCar& ship);
  void Update() override;
  explicit TWeapon_Missile(const TCar& ship);
};

class TWeapon_Cannon final : public TWeapon {
public:
  static std::shared_ptr<TWeapon_Cannon> Create(TCar& ship);
  void Update() override;
  explicit TWeapon_Cannon(const TCar& ship);
};

// Blasts every ship near it, its dropper too, when its fuse has burnt.
class TWeapon_Bomb final : public TWeapon {
public:
  int timer = 0;  // race-clock time of the drop
  static std::shared_ptr<TWeapon_Bomb> Create(TCar& ship);
  void Update() override;
  explicit TWeapon_Bomb(const TCar& ship);
};
