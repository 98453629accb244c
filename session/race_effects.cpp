// What the player sees and hears of a race beyond the ships themselves: the
// sounds and sparks of what an update reported, and after every update the
// ships' engines, smoke, sparks and afterimages and the shots' smoke trails.
// None of it feeds back into the race: the sparks draw from the cosmetic
// random stream.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/geometry.h"
#include "fx/particle.h"
#include "fx/screen_message.h"
#include "platform/random.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "race/weapon.h"
#include "session/race_effects.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "shell/view_options.h"
#include "shell/voice_queue.h"
#include "track/track.h"

namespace {

// Sounds of other ships fade with their distance beyond this; weapons are
// heard at full effects volume within this distance of the player's ship.
constexpr double kFullVolumeDistance = 100;
// Hits at least this strong sound bigger.
constexpr float kMediumBlast = 20;
constexpr int kBombHit = 10;
// The camera stays zoomed out this long after the player's bomb has blown.
constexpr int kBombZoomAfter = 1500;

// What the player is told on taking a weapon: its text key, whether it
// comes three at a time, and the announcer's clip.
struct Announcement {
  const char* key;
  bool triple;
  const plat::SoundPtr* voice;
};

const std::array<Announcement, 11> kAnnouncements = {{
    {nullptr, false, nullptr},
    {"Plasma", false, &snd_VoicePlasma},
    {"Plasma", true, &snd_VoicePlasma},
    {"Laser", false, &snd_VoiceLaser},
    {"Laser", true, &snd_VoiceLaser},
    {"Mines", false, &snd_VoiceMines},
    {"Missile", false, &snd_VoiceMissile},
    {"Turbo", false, &snd_VoiceTurbo},
    {"Cannon", false, &snd_VoiceCannon},
    {"Shield", false, &snd_VoiceShield},
    {"Bomb", false, &snd_VoiceBomb},
}};

void Announce(int code) {
  if (code < 1 || code >= static_cast<int>(kAnnouncements.size())) return;
  const Announcement& a = kAnnouncements[static_cast<size_t>(code)];
  TScreenMessage::ClearAll();
  g_VoiceQueue.push_back(*a.voice);
  const std::string text = TLocale::getText(a.key) + (a.triple ? " x 3" : "");
  TScreenMessage::Create(g_ScreenW / 2, g_ScreenH - 100, text, 1500, 0.75f);
}

const plat::SoundPtr& LaunchSound(int kind) {
  static const plat::SoundPtr none;
  switch (static_cast<TWeapon::Kind>(kind)) {
    case TWeapon::Kind::kPlasma: return snd_Plasma;
    case TWeapon::Kind::kLaser: return snd_Laser;
    case TWeapon::Kind::kMine: return snd_Mine;
    case TWeapon::Kind::kMissile: return snd_Missile;
    case TWeapon::Kind::kCannon: return snd_Cannon;
    case TWeapon::Kind::kBomb: return snd_Bomb;
  }
  return none;
}

const plat::SoundPtr& TerrainSound(int terrain) {
  static const plat::SoundPtr none;
  switch (terrain) {
    case 0: return snd_Grid;
    case 1: return snd_Thrust;
    case 2: return snd_Recharge;
    default: return none;
  }
}

void PlayOnShip(const TRaceWorld& world, TCar& ship, const plat::SoundPtr& sound) {
  if (!sound) return;
  if (!ship.chn_MyFX) ship.chn_MyFX = plat::AllocChannel();
  ship.chn_MyFX->SetVolume(ShipVolume(world, ship));
  ship.chn_MyFX->Play(sound);
}

void PlayOn(const plat::ChannelPtr& channel, const plat::SoundPtr& sound, float volume) {
  if (!channel || !sound) return;
  channel->SetVolume(volume);
  channel->Play(sound);
}

void Blast(int kind, int x, int y, const std::string& colour) {
  if (kind == 1 || kind == 3) TParticle::Explosion(x, y, colour, TParticle::kFlare, 1.0f);
  if (kind == 2 || kind == 3) TParticle::Explosion(x, y, colour, TParticle::kSpark, 1.0f);
  if (kind == 4) TParticle::Explosion(x, y, colour, TParticle::kBits, 1.0f);
}

}  // namespace

float ShipVolume(const TRaceWorld& world, const TCar& ship) {
  if (ship.controller == 1) return g_EffectsVolume;
  const TCarPtr human = world.HumanShip();
  if (!human) return g_EffectsVolume;
  const double distance = std::max(1.0, GetDistance(ship.x, ship.y, human->x, human->y));
  return static_cast<float>(100.0 / distance) * g_EffectsVolume;
}

float EffectVolumeAt(const TRaceWorld& world, double x, double y) {
  const TCarPtr human = world.HumanShip();
  const double distance = std::max(human ? GetDistance(x, y, human->x, human->y) : 0.0, kFullVolumeDistance);
  return static_cast<float>(g_EffectsVolume * 100 / distance);
}

void PlayRaceEffect(const TRaceWorld& world, const TRaceEvent& e) {
  const TCarPtr ship = world.ShipById(e.ship);
  if (!ship) return;
  const std::string& colour = ship->colour;
  const int x = static_cast<int>(e.x), y = static_cast<int>(e.y);
  switch (e.kind) {
    case TRaceEventKind::kLaunch: {
      PlayOnShip(world, *ship, LaunchSound(e.value));
      // The player's own bomb: the camera pulls back to show the blast.
      const TCarPtr human = world.HumanShip();
      if (e.value == static_cast<int>(TWeapon::Kind::kBomb) && human && human->id == ship->id) {
        g_BombZoomUntil = world.clock + g_ShipTuning.weaponlife_bomb + kBombZoomAfter;
      }
      break;
    }
    case TRaceEventKind::kPowerUp:
      PlayOnShip(world, *ship, e.value == 9 ? snd_Shield : snd_Boost);
      break;
    case TRaceEventKind::kPickup:
      if (e.value == 0) {
        PlayOnShip(world, *ship, snd_Boost);
        break;
      }
      if (ship->controller == 1) Announce(e.value);
      PlayOnShip(world, *ship, snd_WeaponPickUp);
      break;
    case TRaceEventKind::kShipContact:
      PlayOnShip(world, *ship, snd_CrashShip);
      TParticle::Collision(x, y, e.direction, e.speed, colour);
      break;
    case TRaceEventKind::kContactSide:
      TParticle::Collision(x, y, e.direction, e.speed, colour);
      break;
    case TRaceEventKind::kWallHit:
      TParticle::Collision(x, y, e.direction + 180, e.speed, colour);
      PlayOnShip(world, *ship, snd_CrashWall);
      break;
    case TRaceEventKind::kHit:
      // The bomb's own blast is all that is heard of it.
      if (e.value != kBombHit) {
        const bool big = TCar::HitDamage(e.value) >= kMediumBlast;
        PlayOn(chn_Effect2, big ? snd_ExplosionMedium : snd_ExplosionSmall, ShipVolume(world, *ship));
      }
      TParticle::Collision(x, y, e.direction, e.speed, colour);
      break;
    case TRaceEventKind::kWreck:
      TParticle::Ring(x, y, "$FFFFFF", 5.0f);
      TParticle::Explosion(x, y, colour, 2, 1.5f);
      if (chn_Effect4 && snd_ExplosionLarge) chn_Effect4->Play(snd_ExplosionLarge);
      g_VoiceQueue.push_back(snd_VoiceEliminated);
      break;
    case TRaceEventKind::kCritical:
      g_VoiceQueue.push_back(snd_VoiceDamageCritical);
      break;
    case TRaceEventKind::kBlast:
      if (chn_Effect4 && snd_ExplosionMedium) chn_Effect4->Play(snd_ExplosionMedium);
      TParticle::Ring(x, y, colour, 1.0f);
      break;
    case TRaceEventKind::kExpire:
      Blast(e.value, x, y, colour);
      break;
    case TRaceEventKind::kTrapSetOff:
      PlayOn(chn_Effect2, snd_ExplosionMedium, EffectVolumeAt(world, e.x, e.y));
      break;
    case TRaceEventKind::kRicochet:
      PlayOn(chn_Effect1, snd_Ricochet, EffectVolumeAt(world, e.x, e.y));
      break;
    default:
      break;
  }
}

void UpdateShipEffects(TRaceWorld& world) {
  plat::Random& fx = plat::FxRandom();
  const TTrack* track = world.track.get();
  for (const TCarPtr& car : world.cars) {
    TCar& c = *car;
    // Computer ships are silent during the countdown.
    if (!(world.racestatus == 0 && c.controller != 1)) {
      if (c.terrain != c.oldterrain) {
        if (c.chn_MyTerrain) c.chn_MyTerrain->Stop();
        c.chn_MyTerrain.reset();
        if (c.terrain >= 0 && c.terrain <= 2) {
          c.chn_MyTerrain = plat::AllocChannel();
          c.chn_MyTerrain->SetVolume(ShipVolume(world, c));
          c.chn_MyTerrain->Play(TerrainSound(c.terrain));
        }
      }
      // Off the road the ship throws up sparks in the track's colour, in
      // the pit lane green ones.
      if (c.terrain == 0 || c.terrain == 2) {
        const std::string colour = c.terrain == 0 ? (track ? track->s_Colour : std::string("$FFFF0000")) : "$FF00FF00";
        const int ix = static_cast<int>(c.x), iy = static_cast<int>(c.y);
        if (fx.Rand(1, 2) == 1) {
          TParticle::Energize(ix, iy, 2, 40.0f, colour, static_cast<float>(fx.RndReal(1.5, 3)));
        } else {
          TParticle::Energize(ix, iy, 1, 30.0f, colour, static_cast<float>(fx.RndReal(1.5, 3)));
        }
      }
      if (c.chn_MyTerrain) {
        c.chn_MyTerrain->SetRate(1);
        if (c.terrain == 1 && c.topspeed != 0) {
          c.chn_MyTerrain->SetRate(static_cast<float>(1 + std::fabs(c.speed / c.topspeed)));
        }
        if (c.damage >= 100) c.chn_MyTerrain->SetVolume(0);
      }
      c.oldterrain = c.terrain;
    }

    // A wrecked ship and one in an off-spell smoke.
    const bool wrecked = c.damage >= 100;
    const bool offspell = c.InOffSpell();
    if (world.racestatus != 0 && (wrecked || offspell)) {
      const int r = fx.Rand(-15, 15);
      const int ex = static_cast<int>(c.x + CosDeg(c.direction - 180.0 + r) * 16);
      const int ey = static_cast<int>(c.y + SinDeg(c.direction - 180.0 + r) * 16);
      const int puffs = (wrecked ? 1 : 0) + (offspell ? 1 : 0);
      for (int i = 0; i < puffs; ++i) {
        TParticle::Smoke(ex, ey, c.colour, static_cast<float>(fx.Rand(1, 360)), static_cast<float>(fx.RndReal(2, 3)),
                         1.0f);
      }
    }
    // A weapon shield trails smoke behind the ship.
    if (c.weaponshieldalpha > 0) {
      const double a = c.direction - 180.0 + fx.Rand(-25, 25);
      TParticle::Smoke(static_cast<int>(c.x + CosDeg(a) * 32), static_cast<int>(c.y + SinDeg(a) * 32), "", c.direction,
                       c.speed, 1.0f);
    }
    c.UpdateBlur();
  }

  // Plasma and missiles leave a fading trail.
  for (const TWeaponPtr& w : world.weapons) {
    float behind = 0, factor = 0;
    if (w->kind == TWeapon::Kind::kPlasma) {
      behind = 16;
      factor = 0.75f;
    } else if (w->kind == TWeapon::Kind::kMissile) {
      behind = 32;
      factor = 0.85f;
    } else {
      continue;
    }
    const double cosine = CosDeg(w->direction), sine = SinDeg(w->direction);
    TParticle::Smoke(static_cast<int>(w->x - behind * cosine), static_cast<int>(w->y - behind * sine), w->colour, cosine,
                     sine, w->speed * factor, 1.0f);
  }
}

void PauseShipSounds(const TRaceWorld& world, int paused) {
  for (const TCarPtr& car : world.cars) {
    if (paused == 1) {
      if (car->chn_MyTerrain) car->chn_MyTerrain->SetVolume(0);
    } else if (paused == 0) {
      // The next update restarts the terrain sound at the right volume.
      car->oldterrain = 1000;
    }
  }
}
