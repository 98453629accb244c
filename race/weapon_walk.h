#pragma once
// Inside the weapons only: what TWeapon::UpdateAll prepares once per update
// so that every shot's search for mines and bombs need not go through every
// weapon.
#include <vector>

#include "race/reach_map.h"
#include "race/trap_grid.h"
#include "race/weapon.h"
#include "track/track_grid.h"

struct TWeaponWalk {
  // A ship as weapons look for it, packed together with the others. Ships
  // do not move during the walk (hits change their speed, not their place).
  struct Ship {
    double x, y;
    int id;
    size_t index;  // in the world's roster
  };

  // The mines and bombs in list order, with their grid entries. A trap
  // moves and leaves play only in its own update (refreshed right after it)
  // or when a shot sets it off (CheckMines marks it).
  std::vector<TWeapon*> traps;
  TrapGrid grid;
  std::vector<Ship> ships;  // by x, so that a weapon looks only at those level with it
  // The current track's wall buckets, checked for being up to date once.
  const TWallGrid* walls = nullptr;
  // Where a ship or a trap may be within a shot's reach.
  enum Near : uint8_t { kShipNear = 1, kTrapNear = 2 };
  ReachMap near;
  // Ship searches reaching further than this cannot trust the map.
  static constexpr double kShipReach = 32;

  static TWeaponWalk Of(const TRaceWorld& world);
  // After trap i's own update.
  void Refresh(size_t i) {
    TrapGrid::Trap& t = grid.Traps()[i];
    t.x = traps[i]->x;
    t.y = traps[i]->y;
    t.live = traps[i]->listed_;
  }
};
