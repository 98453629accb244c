// Boost and weapon pads: what a ship takes from the pads it drives over.
#include <algorithm>
#include <array>
#include <string>

#include "common/geometry.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "track/track.h"

namespace {

enum PadKind { kBoostPad = 0, kWeaponPad = 1 };
enum Code { kMines = 5, kTurbo = 7, kCannon = 8, kShield = 9 };

// A pad is taken by a ship whose centre comes this near to the pad's.
constexpr double kPadReach = 24;
// Boost added by a boost pad, and the most a ship can store.
constexpr double kPadBoost = 80;
constexpr double kMostBoost = 200;
// A ship that has just used its weapon cannot take a new one yet.
constexpr int kPickUpDelay = 250;

int Uses(int code) {
  if (code == kCannon) return 12;
  if (code == kMines) return 3;
  return 1;
}

}  // namespace

int TCar::ChooseWeapon() const {
  plat::Random& random = world->random;
  // Survival: never a shield, and never the same weapon twice running.
  if (world->type == 4) {
    int code = 0;
    do {
      code = random.Rand(1, 10);
    } while (code == lastpickup || code == kShield);
    return code;
  }
  for (;;) {
    int code = random.Rand(1, 10);
    // The leader gets a second chance to miss the shield.
    if (position == 1 && code == kShield) code = random.Rand(1, 10);
    // The last two are helped: a shield or a turbo half of the time.
    if (position > 10) {
      const int r = random.Rand(1, 4);
      if (r == 1 && weaponshieldalpha == 0) code = kShield;
      if (r == 2) code = kTurbo;
    }
    const bool secondShield = weaponshieldalpha > 0 && code == kShield;
    const bool leaderTurbo = position == 1 && code == kTurbo;
    if (!secondShield && !leaderTurbo && code != lastpickup) return code;
  }
}

int TCar::CheckPickUps() {
  const TTrack* track = world->track.get();
  if (!track || RaceIsOver() != 0) return 0;
  const int clock = world->clock;
  const TShipTuning& t = g_ShipTuning;
  for (const TTileDataPtr& pad : track->l_objects) {
    if (pad->id != kBoostPad && pad->id != kWeaponPad) continue;
    if (pad->life >= clock || GetDistance(x, y, pad->parentx, pad->parenty) >= kPadReach) continue;
    if (pad->id == kBoostPad) {
      kers = std::min(kers + kPadBoost, kMostBoost);
      pad->life = clock + t.padlife_boost;
      Report(TRaceEventKind::kPickup, 0);
      continue;
    }
    // Holding a weapon, or having just fired one, ends the check: later pads
    // wait for the next step.
    if (weapon != 0 || lastweaponshot > clock - kPickUpDelay) return 0;
    pad->life = clock + t.padlife_weapon;
    const int code = ChooseWeapon();
    lastpickup = code;
    weapon = code;
    weaponcount = Uses(code);
    Report(TRaceEventKind::kPickup, code);
  }
  return 0;
}
