/*
 * Loads every start-up sound effect, announcer line and music track through the platform audio
 * layer and checks that each loads and has a plausible length. Effects come from a table of paths
 * and looping flags. Tunes use "incbin::" paths, which the carried-file layer treats as carried,
 * and are always loaded as looping. SCOPED_TRACE tags every failure with the path being checked.
 */
#include <gtest/gtest.h>

#include "platform/audio.h"

namespace {

struct SoundFile {
  const char* path;
  // Passed straight to LoadSound as its looping flag; only the recharge, thrust and grid sounds
  // set it.
  bool looping;
};

// Every sound the game loads at start-up, as it loads them.
constexpr SoundFile kSounds[] = {
    {"Skin/Sounds/Click.ogg", false},
    {"Skin/Sounds/Open.ogg", false},
    {"Media/Sounds/Boost.ogg", false},
    {"Media/Sounds/WeaponPickUp.ogg", false},
    {"Media/Sounds/Recharge.ogg", true},
    {"Media/Sounds/Thrust.ogg", true},
    {"Media/Sounds/Explosion_Small.ogg", false},
    {"Media/Sounds/Explosion_Medium.ogg", false},
    {"Media/Sounds/Explosion_Large.ogg", false},
    {"Media/Sounds/Grid.ogg", true},
    {"Media/Sounds/Crash_Ship.ogg", false},
    {"Media/Sounds/Crash_Wall.ogg", false},
    {"Media/Sounds/Voice/1.ogg", false},
    {"Media/Sounds/Voice/2.ogg", false},
    {"Media/Sounds/Voice/3.ogg", false},
    {"Media/Sounds/Voice/go.ogg", false},
    {"Media/Sounds/Voice/damagecritical.ogg", false},
    {"Media/Sounds/Voice/newrecord.ogg", false},
    {"Media/Sounds/Voice/finallap.ogg", false},
    {"Media/Sounds/Voice/eliminated.ogg", false},
    {"Media/Sounds/Voice/plasma.ogg", false},
    {"Media/Sounds/Voice/cannon.ogg", false},
    {"Media/Sounds/Voice/laser.ogg", false},
    {"Media/Sounds/Voice/mines.ogg", false},
    {"Media/Sounds/Voice/missile.ogg", false},
    {"Media/Sounds/Voice/shield.ogg", false},
    {"Media/Sounds/Voice/turbo.ogg", false},
    {"Media/Sounds/Voice/bomb.ogg", false},
    {"Media/Sounds/Laser.ogg", false},
    {"Media/Sounds/Plasma.ogg", false},
    {"Media/Sounds/Mine.ogg", false},
    {"Media/Sounds/Missile.ogg", false},
    {"Media/Sounds/Cannon.ogg", false},
    {"Media/Sounds/Bomb.ogg", false},
    {"Media/Sounds/Ricochet.ogg", false},
    {"Media/Sounds/Shield.ogg", false},
};

constexpr const char* kTunes[] = {
    "incbin::Inc/Music/Searching_For_M.ogg", "incbin::Inc/Music/Call_To_Ancestors.ogg",
    "incbin::Inc/Music/Freespace.ogg",       "incbin::Inc/Music/Fusion_Drive.ogg",
    "incbin::Inc/Music/8th_Day.ogg",         "incbin::Inc/Music/Ripple_Wire.ogg",
    "incbin::Inc/Music/Life_In_A_Tube.ogg",  "incbin::Inc/Music/Trailblazer.ogg",
    "incbin::Inc/Music/Bass_Culture.ogg",
};

TEST(Sounds, EveryEffectAndVoiceLoadsAndHasLength) {
  for (const SoundFile& file : kSounds) {
    SCOPED_TRACE(file.path);
    const plat::SoundPtr sound = plat::LoadSound(file.path, file.looping);
    // The ASSERT ends this test at the first file that fails to load, so SoundLength is never
    // called through a null pointer.
    ASSERT_NE(sound, nullptr);
    const int length = plat::SoundLength(*sound);
    // Lengths are in milliseconds, which is why the tune test uses 90000 for a minute and a half;
    // more than 20 rules out an empty or cut-off file.
    EXPECT_GT(length, 20);
    // Effects and announcer lines are short: a voice blocks the queue while it plays.
    EXPECT_LT(length, 3000);
  }
}

TEST(Sounds, EveryTuneIsCarriedAndLastsAMinuteAndAHalf) {
  for (const char* path : kTunes) {
    SCOPED_TRACE(path);
    const plat::SoundPtr tune = plat::LoadSound(path, true);
    ASSERT_NE(tune, nullptr);
    // Tunes have only a lower bound, unlike effects, so a tune may run as long as it likes.
    EXPECT_GE(plat::SoundLength(*tune), 90000);
  }
}

}  // namespace
