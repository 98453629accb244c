#pragma once
// Inside the weapons only: what TWeapon::UpdateAll prepares once per update
// so that every shot's search for mines and bombs need not go through every
// weapon.
#include <vector>

#include "race/weapon.h"

struct TWeapon::Walk {
  // A mine or bomb as shots see it, packed together for the search; kept in
  // step with its weapon, whose position and listing change only in its own
  // update or when a shot sets it off.
  struct Trap {
    TWeapon* weapon;
    float x, y;
    int firedby;
    bool mine;  // else a bomb
    bool listed;

    void Refresh() {
      x = weapon->x;
      y = weapon->y;
      listed = weapon->listed_;
    }
  };

  std::vector<Trap> traps;  // in list order
};
