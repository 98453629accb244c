// Boost and weapon pads: what a ship takes from the pads it drives over.
#include <algorithm>
#include <array>
#include <string>

#include "common/geometry.h"
#include "fx/screen_message.h"
#include "platform/random.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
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

int Uses(int code) {
  if (code == kCannon) return 12;
  if (code == kMines) return 3;
  return 1;
}

void Announce(int code) {
  const Announcement& a = kAnnouncements[static_cast<size_t>(code)];
  TScreenMessage::ClearAll();
  g_VoiceQueue.push_back(*a.voice);
  const std::string text = TLocale::getText(a.key) + (a.triple ? " x 3" : "");
  TScreenMessage::Create(g_ScreenW / 2, g_ScreenH - 100, text, 1500, 0.75f);
}

}  // namespace

int TCar::ChooseWeapon() const {
  plat::Random& random = plat::GameRandom();
  // Survival: never a shield, and never the same weapon twice running.
  if (g_RaceType == 4) {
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
  const TTrack* track = g_CurrentTrack.get();
  if (!track || RaceIsOver() != 0) return 0;
  const TShipTuning& t = g_ShipTuning;
  for (const TTileDataPtr& pad : track->l_objects) {
    if (pad->id != kBoostPad && pad->id != kWeaponPad) continue;
    if (pad->life >= g_GameClock || GetDistance(x, y, pad->parentx, pad->parenty) >= kPadReach) continue;
    if (pad->id == kBoostPad) {
      kers = std::min(kers + kPadBoost, kMostBoost);
      pad->life = g_GameClock + t.padlife_boost;
      PlayFX(snd_Boost);
      continue;
    }
    // Holding a weapon, or having just fired one, ends the check: later pads
    // wait for the next step.
    if (weapon != 0 || lastweaponshot > g_GameClock - kPickUpDelay) return 0;
    pad->life = g_GameClock + t.padlife_weapon;
    const int code = ChooseWeapon();
    lastpickup = code;
    weapon = code;
    weaponcount = Uses(code);
    if (controller == 1) Announce(code);
    PlayFX(snd_WeaponPickUp);
  }
  return 0;
}
