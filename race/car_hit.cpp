// A weapon hit: its sound and sparks, then (unless a weapon shield is up)
// the loss of speed, the push, the damage and an off-spell.
#include "fx/particle.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"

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

constexpr int kBomb = 10;
// Hits at least this strong sound bigger.
constexpr float kMediumBlast = 20;

}  // namespace

int TCar::Hit(int kind, float pushx, float pushy) {
  const HitEffect effect = EffectOf(kind);
  // The bomb's own blast is all that is heard of it.
  if (kind != kBomb && chn_Effect2) {
    const plat::SoundPtr& sound = effect.damage >= kMediumBlast ? snd_ExplosionMedium : snd_ExplosionSmall;
    chn_Effect2->SetVolume(GetVolume());
    if (sound) chn_Effect2->Play(sound);
  }
  TParticle::Collision(static_cast<int>(x), static_cast<int>(y), direction, speed, colour);
  if (weaponshieldalpha > 0) return 0;
  speed = static_cast<float>(speed * static_cast<double>(effect.speedfactor));
  xvel += pushx;
  yvel += pushy;
  AddDamage(effect.damage, 0);
  randomoffspell = g_GameClock;
  return 0;
}
