// A weapon hit: its sound and sparks, then (unless a weapon shield is up)
// the loss of speed, the push, the damage and an off-spell.
#include "race/car.h"
#include "race/ship_tuning.h"

namespace {

struct HitEffect {
  float damage = 0;
  float speedfactor = 1;
};

// Hit kinds are the weapon codes; kinds that hurt nobody (boost, shield)
// leave the ship as it was.
HitEffect EffectOf(int kind) {
  const TShipTuning& t = g_ShipTuning;
  switch (kind) {
    case 1:
    case 2:
      return {t.weapondamage_plasma, 0.7f};
    case 3:
    case 4:
      return {t.weapondamage_laser, 0.7f};
    case 5:
      return {t.weapondamage_mine, 0.2f};
    case 6:
      return {t.weapondamage_missile, 0.6f};
    case 8:
      return {t.weapondamage_cannon, 0.9f};
    case 10:
      return {t.weapondamage_bomb, 0.4f};
    default:
      return {};
  }
}

}  // namespace

float TCar::HitDamage(int kind) { return EffectOf(kind).damage; }

int TCar::Hit(int kind, float pushx, float pushy) {
  const HitEffect effect = EffectOf(kind);
  Report(TRaceEventKind::kHit, kind);
  if (weaponshieldalpha > 0) return 0;
  speed = static_cast<float>(speed * static_cast<double>(effect.speedfactor));
  xvel += pushx;
  yvel += pushy;
  AddDamage(effect.damage, 0);
  randomoffspell = world->clock;
  return 0;
}
