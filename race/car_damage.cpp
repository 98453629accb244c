// Damage and the two shield effects. Every kind of damage goes through
// AddDamage, which applies the armour, the weapon shield and the race type,
// and destroys the ship once it reaches 100.
#include <string>

#include "common/geometry.h"
#include "fx/particle.h"
#include "platform/random.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"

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
    if (g_RaceType == 3) return 0;
  }
  shieldalpha = 1;
  if (RaceIsOver() == 0) {
    damage += amount;
    if (damage > kDestroyed) damage = kDestroyed;
  }

  if (before < kDestroyed && damage == kDestroyed) {
    dietime = g_GameClock;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    TParticle::Ring(ix, iy, "$FFFFFF", 5.0f);
    TParticle::Explosion(ix, iy, colour, 2, 1.5f);
    if (chn_Effect4 && snd_ExplosionLarge) chn_Effect4->Play(snd_ExplosionLarge);
    speed = 0;
    xvel = yvel = 0;
    g_VoiceQueue.push_back(snd_VoiceEliminated);
  } else if (controller == 1 && before < kCritical && damage >= kCritical) {
    g_VoiceQueue.push_back(snd_VoiceDamageCritical);
  }
  return 0;
}

int TCar::UpdateShieldAlpha() {
  const double gsf = GameSpeedFactor();
  // The hit flash stays up for as long as the off-spell of the hit lasts.
  if (shieldalpha > 0 && g_GameClock > randomoffspell + 2500) shieldalpha = static_cast<float>(shieldalpha - 0.025 * gsf);
  if (weaponshieldalpha > 0) {
    weaponshieldalpha = static_cast<float>(weaponshieldalpha - 0.06 * gsf);
    const int r = plat::FxRandom().Rand(-25, 25);
    const double a = direction - 180.0 + r;
    TParticle::Smoke(static_cast<int>(x + CosDeg(a) * 32), static_cast<int>(y + SinDeg(a) * 32), "", direction, speed,
                     1.0f);
  }
  return 0;
}
