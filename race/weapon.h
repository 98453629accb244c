#pragma once
// Weapons in play: shots, mines and bombs. Every live weapon is in l_Weapons,
// in the order it was made, which is also the order of updates and drawing;
// a weapon leaves the list when it expires (one expiring during UpdateAll
// when that walk is over). Firing and pickups are TCar's
// (race/car_fire.cpp, race/car_pickups.cpp); damage is TCar::Hit's.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "race/car.h"

class TWeapon;
using TWeaponPtr = std::shared_ptr<TWeapon>;

// The live weapons, oldest first.
extern std::vector<TWeaponPtr> l_Weapons;

class TWeapon {
public:
  // Mines and bombs are found by their kind (CheckMines), not by a cast.
  enum class Kind { kPlasma, kLaser, kMine, kMissile, kCannon, kBomb };

  const Kind kind;
  plat::ImagePtr img;  // mid-handled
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
  static void UpdateAll();
  // Every weapon on screen, blended `tween` of the way from its previous
  // position (race/weapon_draw.cpp).
  static void DrawAll(float tween);
  // Expires every weapon with a small explosion (the race is over).
  static void ClearAll();

  virtual void Update() = 0;
  void Draw(float tween) const;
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
  // The effects volume scaled by the distance to the player's ship, never
  // above the effects volume itself.
  float GetVolume() const;

protected:
  // At the ship, on its heading, at `weaponspeed`; not yet in play.
  TWeapon(Kind kind, const TCar& ship, plat::ImagePtr image, float weaponspeed);
  // Makes a weapon of type W at the ship, puts it in l_Weapons and plays its
  // firing sound on the ship's effect channel.
  template <class W>
  static std::shared_ptr<W> Launch(TCar& ship, const plat::SoundPtr& sound);
  // Remembers where it was and goes on one step along its heading.
  void Move();
  // A fading puff `behind` pixels back along the heading.
  void SmokeTrail(float behind, float speedfactor);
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
  bool listed_ = false;  // in play (in l_Weapons, or leaving it at the walk's end)
  Trig heading_;

  // What UpdateAll prepares once for the whole walk: the mines and bombs
  // bucketed by area, the ships, the wall buckets (race/weapon_walk.h).
  // Outside a walk CheckShips and CheckMines go through the lists instead,
  // with the same result.
  struct Walk;
  static Walk* walk_;
};

template <class W>
std::shared_ptr<W> TWeapon::Launch(TCar& ship, const plat::SoundPtr& sound) {
  auto weapon = std::make_shared<W>(ship);
  weapon->listed_ = true;
  l_Weapons.push_back(weapon);
  ship.PlayFX(sound);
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
  int timer = 0;  // game-clock time of the drop
  static std::shared_ptr<TWeapon_Bomb> Create(TCar& ship);
  void Update() override;
  explicit TWeapon_Bomb(const TCar& ship);
};
