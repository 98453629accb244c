/*
 * Defines the start-up sounds, images and fonts, and loads most of them in groups from path
 * tables. Sounds and Images walk a table of (global pointer, path) pairs and store each loaded
 * result through its pointer, so every global is filled from the entry that names it. Images also
 * sets each picture's drawing handle and skips any picture that failed to load. The fonts and the
 * logo, flag, splash and flare images are only defined here; no function in this file loads them.
 */
#include "shell/startup_media.h"

#include <initializer_list>
#include <utility>

#include "shell/media.h"

plat::SoundPtr snd_Click, snd_Open;
plat::SoundPtr snd_Boost, snd_WeaponPickUp, snd_Recharge, snd_Thrust, snd_ExplosionSmall, snd_ExplosionMedium,
    snd_ExplosionLarge, snd_Grid, snd_CrashShip, snd_CrashWall;
plat::SoundPtr snd_Voice1, snd_Voice2, snd_Voice3, snd_VoiceGo, snd_VoiceDamageCritical, snd_VoiceNewRecord,
    snd_VoiceFinalLap, snd_VoiceEliminated, snd_VoicePlasma, snd_VoiceCannon, snd_VoiceLaser, snd_VoiceMines,
    snd_VoiceMissile, snd_VoiceShield, snd_VoiceTurbo, snd_VoiceBomb;
plat::SoundPtr snd_Laser, snd_Plasma, snd_Mine, snd_Missile, snd_Cannon, snd_Bomb, snd_Ricochet, snd_Shield;

plat::ImagePtr img_Glow;
plat::ImagePtr img_Shield, img_Container, img_DamageMeter;
plat::ImagePtr img_Laser, img_Plasma, img_Mine, img_Missile, img_Cannon, img_Bomb, img_Plasma3, img_Laser3, img_Turbo,
    img_WeaponShield;
plat::ImagePtr img_Super, img_Gold, img_Silver, img_Bronze, img_PadLock;

plat::ImagePtr img_Logo, img_LanguageFlag, img_Splash, img_Flare;
plat::FontPtr fnt_Small, fnt_Large;

namespace {

// Where Images puts a picture's handle. kTopLeft leaves the handle as loaded, kMid centres it, and
// kTopCentre puts it at the middle of the top edge.
enum class Handle { kTopLeft, kMid, kTopCentre };

// The same looping value goes to LoadMediaSound for every entry in the table. That is why looping
// sounds are loaded in calls of their own.
void Sounds(std::initializer_list<std::pair<plat::SoundPtr*, const char*>> table, int looping = 0) {
  for (const auto& [sound, path] : table) *sound = LoadMediaSound(path, looping);
}

void Images(std::initializer_list<std::pair<plat::ImagePtr*, const char*>> table, Handle handle) {
  for (const auto& [image, path] : table) {
    *image = LoadMediaImage(path);
    // A null image stays null and gets no handle, because both handle calls dereference it.
    if (!*image) continue;
    if (handle == Handle::kMid) plat::MidHandleImage(**image);
    // The width is halved as an integer before the cast, so a 33-pixel-wide image gets its handle
    // at x = 16, y = 0.
    if (handle == Handle::kTopCentre) plat::SetImageHandle(**image, static_cast<float>(plat::ImageWidth(**image) / 2), 0);
  }
}

}  // namespace

void LoadMenuAndRaceSounds() {
  Sounds({{&snd_Click, "Skin/Sounds/Click.ogg"},
          {&snd_Open, "Skin/Sounds/Open.ogg"},
          {&snd_Boost, "Media/Sounds/Boost.ogg"},
          {&snd_WeaponPickUp, "Media/Sounds/WeaponPickUp.ogg"}});
  // Recharge and Thrust, and Grid below, are loaded with looping 1; the other sounds in this
  // function use the default of 0.
  Sounds({{&snd_Recharge, "Media/Sounds/Recharge.ogg"}, {&snd_Thrust, "Media/Sounds/Thrust.ogg"}}, 1);
  Sounds({{&snd_ExplosionSmall, "Media/Sounds/Explosion_Small.ogg"},
          {&snd_ExplosionMedium, "Media/Sounds/Explosion_Medium.ogg"},
          {&snd_ExplosionLarge, "Media/Sounds/Explosion_Large.ogg"}});
  Sounds({{&snd_Grid, "Media/Sounds/Grid.ogg"}}, 1);
  Sounds({{&snd_CrashShip, "Media/Sounds/Crash_Ship.ogg"}, {&snd_CrashWall, "Media/Sounds/Crash_Wall.ogg"}});
}

void LoadVoiceSounds() {
  Sounds({{&snd_Voice1, "Media/Sounds/Voice/1.ogg"},
          {&snd_Voice2, "Media/Sounds/Voice/2.ogg"},
          {&snd_Voice3, "Media/Sounds/Voice/3.ogg"},
          {&snd_VoiceGo, "Media/Sounds/Voice/go.ogg"},
          {&snd_VoiceDamageCritical, "Media/Sounds/Voice/damagecritical.ogg"},
          {&snd_VoiceNewRecord, "Media/Sounds/Voice/newrecord.ogg"},
          {&snd_VoiceFinalLap, "Media/Sounds/Voice/finallap.ogg"},
          {&snd_VoiceEliminated, "Media/Sounds/Voice/eliminated.ogg"},
          {&snd_VoicePlasma, "Media/Sounds/Voice/plasma.ogg"},
          {&snd_VoiceCannon, "Media/Sounds/Voice/cannon.ogg"},
          {&snd_VoiceLaser, "Media/Sounds/Voice/laser.ogg"},
          {&snd_VoiceMines, "Media/Sounds/Voice/mines.ogg"},
          {&snd_VoiceMissile, "Media/Sounds/Voice/missile.ogg"},
          {&snd_VoiceShield, "Media/Sounds/Voice/shield.ogg"},
          {&snd_VoiceTurbo, "Media/Sounds/Voice/turbo.ogg"},
          {&snd_VoiceBomb, "Media/Sounds/Voice/bomb.ogg"}});
}

// kTopLeft: Images sets no handle for the glow picture.
void LoadGlowImage() { Images({{&img_Glow, "incbin::Inc/glowing_dot.png"}}, Handle::kTopLeft); }

// This path uses backslashes, unlike the others, and is passed to LoadMediaImage as written.
void LoadShieldImage() { Images({{&img_Shield, "Media\\Weapons\\Shield.png"}}, Handle::kMid); }

void LoadWeaponMedia() {
  // Container and DamageMeter are loaded in separate calls because they take different handles;
  // the damage meter keeps its handle as loaded.
  Images({{&img_Container, "Media/Weapons/Container.png"}}, Handle::kMid);
  Images({{&img_DamageMeter, "Media/Weapons/DamageMeter.png"}}, Handle::kTopLeft);
  Images({{&img_Laser, "Media/Weapons/Laser.png"},
          {&img_Plasma, "Media/Weapons/Plasma.png"},
          {&img_Mine, "Media/Weapons/Mine.png"},
          {&img_Missile, "Media/Weapons/Missile.png"},
          {&img_Cannon, "Media/Weapons/Cannon.png"},
          {&img_Bomb, "Media/Weapons/Bomb.png"},
          {&img_Plasma3, "Media/Weapons/Plasma3.png"},
          {&img_Laser3, "Media/Weapons/Laser3.png"},
          {&img_Turbo, "Media/Weapons/Turbo.png"},
          {&img_WeaponShield, "Media/Weapons/WeaponShield.png"}},
         Handle::kMid);
  // The weapon sounds are loaded without looping.
  Sounds({{&snd_Laser, "Media/Sounds/Laser.ogg"},
          {&snd_Plasma, "Media/Sounds/Plasma.ogg"},
          {&snd_Mine, "Media/Sounds/Mine.ogg"},
          {&snd_Missile, "Media/Sounds/Missile.ogg"},
          {&snd_Cannon, "Media/Sounds/Cannon.ogg"},
          {&snd_Bomb, "Media/Sounds/Bomb.ogg"},
          {&snd_Ricochet, "Media/Sounds/Ricochet.ogg"},
          {&snd_Shield, "Media/Sounds/Shield.ogg"}});
}

void LoadMedalImages() {
  // The medals and the lock get their handle at the top centre, so a picture drawn at a point
  // hangs centred below it.
  Images({{&img_Super, "Media/Interface/Super.png"},
          {&img_Gold, "Media/Interface/Gold.png"},
          {&img_Silver, "Media/Interface/Silver.png"},
          {&img_Bronze, "Media/Interface/Bronze.png"},
          {&img_PadLock, "Media/Interface/PadLock.png"}},
         Handle::kTopCentre);
}
