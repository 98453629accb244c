// Damage and the two shield effects. Every kind of damage goes through
// AddDamage, which applies the armour, the weapon shield and the race type,
// and destroys the ship once it reaches 100.
#include <string>

#include "race/car.h"
#include "shell/graphics_mode.h"

namespace {

constexpr double kDestroyed = 100;
// The human hears a warning once damage passes this.
constexpr double kCritical = 80;

}  // namespace

int TCar::AddDamage(float amount, int absolute) {
  const double before = damage;
  if (absolute == 0) {
    // Ship table ratings give armour of at least 0.14; a zero armour (a
    // table row rated 0 with shield_standard 0) means none, not a divide by 0.
    if (shield > 0) amount = static_cast<float>(amount / shield);
    if (weaponshieldalpha > 0) return 0;
    // Eliminator races have only the elimination itself.
    if (world->type == 3) return 0;
  }
  shieldalpha = 1;
  if (RaceIsOver() == 0) {
    damage += amount;
    if (damage > kDestroyed) damage = kDestroyed;
  }

  if (before < kDestroyed && damage == kDestroyed) {
    dietime = world->clock;
    Report(TRaceEventKind::kWreck);
    EndSurvivalWithLastShip();
    speed = 0;
    xvel = yvel = 0;
  } else if (controller == 1 && before < kCritical && damage >= kCritical) {
    Report(TRaceEventKind::kCritical);
  }
  return 0;
}

int TCar::UpdateShieldAlpha() {
  const double gsf = GameSpeedFactor();
  // The hit flash stays up for as long as the off-spell of the hit lasts.
  if (shieldalpha > 0 && world->clock > randomoffspell + 2500) shieldalpha = static_cast<float>(shieldalpha - 0.025 * gsf);
  if (weaponshieldalpha > 0) weaponshieldalpha = static_cast<float>(weaponshieldalpha - 0.06 * gsf);
  return 0;
}
