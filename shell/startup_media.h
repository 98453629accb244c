#pragma once
// Sounds and pictures loaded once during start-up and kept for the whole run.
// Each is null when its file was missing or unreadable (the loaders log it);
// users must cope with that.
#include "platform/audio.h"
#include "platform/font.h"
#include "platform/image.h"

// GUI
extern plat::SoundPtr snd_Click, snd_Open;
// Pads, engines, hits and crashes
extern plat::SoundPtr snd_Boost, snd_WeaponPickUp, snd_Recharge, snd_Thrust, snd_ExplosionSmall,
    snd_ExplosionMedium, snd_ExplosionLarge, snd_Grid, snd_CrashShip, snd_CrashWall;
// Announcer: countdown, race events, weapon picked up
extern plat::SoundPtr snd_Voice1, snd_Voice2, snd_Voice3, snd_VoiceGo, snd_VoiceDamageCritical, snd_VoiceNewRecord,
    snd_VoiceFinalLap, snd_VoiceEliminated, snd_VoicePlasma, snd_VoiceCannon, snd_VoiceLaser, snd_VoiceMines,
    snd_VoiceMissile, snd_VoiceShield, snd_VoiceTurbo, snd_VoiceBomb;
// Weapons fired, laser bounce, weapon shield raised
extern plat::SoundPtr snd_Laser, snd_Plasma, snd_Mine, snd_Missile, snd_Cannon, snd_Bomb, snd_Ricochet, snd_Shield;

// Glow for wide lines (track drawing)
extern plat::ImagePtr img_Glow;
// Ship shield and race display (mid-handled, except the damage meter)
extern plat::ImagePtr img_Shield, img_Container, img_DamageMeter;
// Projectiles and weapon icons (mid-handled)
extern plat::ImagePtr img_Laser, img_Plasma, img_Mine, img_Missile, img_Cannon, img_Bomb, img_Plasma3, img_Laser3,
    img_Turbo, img_WeaponShield;
// Medals and lock of the tournament table (handle at the top centre)
extern plat::ImagePtr img_Super, img_Gold, img_Silver, img_Bronze, img_PadLock;

// The shell's own pictures and fonts.
extern plat::ImagePtr img_Logo, img_LanguageFlag, img_Splash, img_Flare;
extern plat::FontPtr fnt_Small, fnt_Large;

// The groups in the order start-up loads them between loading-bar steps.
void LoadMenuAndRaceSounds();
void LoadVoiceSounds();
void LoadGlowImage();
void LoadShieldImage();
void LoadWeaponMedia();  // weapon pictures and sounds
void LoadMedalImages();
