// Damage, destruction and its voices, weapon hits and the shield effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "fx/particle.h"
#include "race/ship_tuning.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
#include "tests/race/race_sounds.h"

namespace {

using Voices = std::deque<plat::SoundPtr>;

// Drives ships through AddDamage, Hit, UpdateShieldAlpha and Update on the RaceSoundTest fixture,
// then checks damage, speed, velocity, shield alphas, particles, queued voices and recorded
// sounds. Each looped case clears world_.cars and adds a fresh ship, so no state carries over from
// the case before. Globals such as world_.type, g_GameSpeed and g_ShipTuning are set in the cases
// that depend on them. Voices and sounds are only compared after PlayEvents has delivered the
// queued events. Damage that is not absolute is divided by the ship's shield value, its armour.
class DamageTest : public RaceSoundTest {};

// Every case starts from damage 10 with amount 6. Over armour 2 that gives 10 + 3 = 13, and
// absolute damage or no armour gives 10 + 6 = 16. An amount of 500 over armour 2 would give 260,
// which is held at 100. A shieldalpha of exactly 1 counts as the hit flash. Race type 3 blocks
// both the damage and the flash unless the damage is absolute, and a ship with laps complete only
// flashes.
TEST_F(DamageTest, ArmourShieldsAndRaceTypeDecideWhatGetsThrough) {
  struct Case {
    const char* what;
    int raceType;
    double armour;
    float weaponshield;
    int lapscomplete;
    float amount;
    int absolute;
    double damage;  // from 10
    bool flash;
  };
  const Case cases[] = {
      {"divided by the armour", 1, 2, 0, 0, 6, 0, 13, true},
      {"absolute ignores the armour", 1, 2, 0, 0, 6, 1, 16, true},
      {"weapon shield stops it", 1, 2, 40, 0, 6, 0, 10, false},
      {"weapon shield does not stop absolute damage", 1, 2, 40, 0, 6, 1, 16, true},
      {"eliminator: nothing at all, not even the flash", 3, 2, 0, 0, 6, 0, 10, false},
      {"eliminator: absolute damage still counts", 3, 2, 0, 0, 6, 1, 16, true},
      {"survival takes damage as usual", 4, 2, 0, 0, 6, 0, 13, true},
      {"race finished: flash only", 1, 2, 0, 3, 6, 0, 10, true},
      {"capped at 100", 1, 2, 0, 0, 500, 0, 100, true},
      {"no armour at all: taken whole", 1, 0, 0, 0, 6, 0, 16, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.cars.clear();
    world_.type = c.raceType;
    const TCarPtr car = AddCar(2, 0);
    car->damage = 10;
    car->shield = c.armour;
    car->weaponshieldalpha = c.weaponshield;
    car->lapscomplete = c.lapscomplete;
    car->AddDamage(c.amount, c.absolute);
    EXPECT_DOUBLE_EQ(car->damage, c.damage);
    EXPECT_EQ(car->shieldalpha == 1, c.flash);
  }
}

// Damage 75 plus 50 over armour 2 lands exactly on 100, and reaching 100 exactly is expected to
// destroy the ship and stop it dead.
TEST_F(DamageTest, DestructionHappensOnceWithRingExplosionSoundAndVoice) {
  const TCarPtr car = AddCar(1, 1, 1234.7, 987.2);
  car->damage = 75;
  car->speed = 8;
  car->xvel = 2;
  car->yvel = -1;
  car->AddDamage(50, 0);  // 25 after the armour: exactly 100

  EXPECT_DOUBLE_EQ(car->damage, 100);
  EXPECT_EQ(car->dietime, world_.clock);
  EXPECT_EQ(car->speed, 0);
  EXPECT_EQ(car->xvel, 0);
  EXPECT_EQ(car->yvel, 0);
  EXPECT_EQ(car->RaceIsOver(), 1);
  // From 75 the human hears only that the ship is out, not the warning.
  PlayEvents();
  EXPECT_EQ(g_VoiceQueue, Voices{snd_VoiceEliminated});
  EXPECT_EQ(effect4_->played, std::vector<plat::SoundPtr>{snd_ExplosionLarge});
  // The ring and the sparks are expected at the truncated position 1234, 987, not at 1234.7,
  // 987.2.
  const auto rings = std::count_if(l_Particles.begin(), l_Particles.end(), [](const TParticle& p) {
    return p.typ == TParticle::kRing && p.x == 1234 && p.y == 987;
  });
  EXPECT_EQ(rings, 1);
  const auto sparks = std::count_if(l_Particles.begin(), l_Particles.end(), [](const TParticle& p) {
    return p.typ == TParticle::kSpark && p.x == 1234 && p.y == 987;
  });
  EXPECT_GT(sparks, 0);

  // Already destroyed: nothing happens again.
  world_.clock += 1000;
  // The first destruction's events are played out before the particles are counted, so the later
  // size check only catches what the second call adds.
  PlayEvents();
  const size_t particles = l_Particles.size();
  car->AddDamage(50, 1);
  // An absolute 50 on a destroyed ship must not restart destruction: dietime keeps the old clock,
  // now 1000 behind.
  EXPECT_EQ(car->dietime, world_.clock - 1000);
  PlayEvents();
  EXPECT_EQ(g_VoiceQueue.size(), 1u);
  EXPECT_EQ(effect4_->played.size(), 1u);
  EXPECT_EQ(l_Particles.size(), particles);
}

// The warning is queued only for controller 1, and only when damage goes from below 80 to 80 or
// more. Absolute amounts skip the armour so the totals are exact: 70 + 10 reaches 80 and warns,
// while 70 + 9 stops at 79 and stays silent. A computer ship destroyed from 90 still queues the
// eliminated voice.
TEST_F(DamageTest, DamageCriticalWarnsTheHumanOnceWhenPassingEighty) {
  struct Case {
    const char* what;
    int controller;
    double before;
    float amount;  // absolute
    Voices voices;
  };
  const Case cases[] = {
      {"human from 70 to 85", 1, 70, 15, {snd_VoiceDamageCritical}},
      {"human from 70 to exactly 80", 1, 70, 10, {snd_VoiceDamageCritical}},
      {"human already past 80", 1, 85, 5, {}},
      {"human from 70 to 79", 1, 70, 9, {}},
      {"computer ship from 70 to 85", 0, 70, 15, {}},
      {"computer ship destroyed", 0, 90, 20, {snd_VoiceEliminated}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.cars.clear();
    // g_VoiceQueue is global, so it is emptied for each case to compare only that case's voices.
    g_VoiceQueue.clear();
    const TCarPtr car = AddCar(1, c.controller);
    car->damage = c.before;
    car->AddDamage(c.amount, 1);
    PlayEvents();
    EXPECT_EQ(g_VoiceQueue, c.voices);
  }
}

// Each kind code is hit from speed 10 and xvel 1 with a push of (3, -2), and the damage is the
// tuning value over armour 2. For example, kind 6 takes 30 / 2 = 15 and kinds 3 and 4 take 8 / 2 =
// 4. Kinds 0 and 11 do no damage or slowing, but like every case they still get the push, the
// off-spell and particles.
TEST_F(DamageTest, WeaponHitsByKind) {
  TShipTuning& t = g_ShipTuning;
  t.weapondamage_plasma = 12;
  t.weapondamage_laser = 8;
  t.weapondamage_mine = 0;  // a mine that does no damage still stops and spins the ship
  t.weapondamage_missile = 30;
  t.weapondamage_cannon = 20;
  t.weapondamage_bomb = 40;
  struct Case {
    int kind;
    float speed;       // from 10
    double damage;     // over armour 2
    bool medium;       // the bigger blast sound
    // Kind 10 is the one case expected to play nothing on effect2_.
    bool sound = true;
  };
  const Case cases[] = {
      {1, 7, 6, false},   {2, 7, 6, false},      {3, 7, 4, false},  {4, 7, 4, false},
      {5, 2, 0, false},   {6, 6, 15, true},      {7, 10, 0, false}, {8, 9, 10, true},
      {10, 4, 20, false, false}, {0, 10, 0, false}, {11, 10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    world_.cars.clear();
    // effect2_ and l_Particles are shared across cases, so they are cleared to check only this
    // hit's output.
    effect2_->played.clear();
    l_Particles.clear();
    const TCarPtr car = AddCar(1, 0);
    car->speed = 10;
    car->xvel = 1;
    car->Hit(c.kind, 3, -2);
    EXPECT_FLOAT_EQ(car->speed, c.speed);
    EXPECT_DOUBLE_EQ(car->damage, c.damage);
    EXPECT_DOUBLE_EQ(car->xvel, 4);
    EXPECT_DOUBLE_EQ(car->yvel, -2);
    EXPECT_EQ(car->randomoffspell, world_.clock);
    EXPECT_TRUE(car->InOffSpell());
    // Particles are expected after one round of events, and the explosion sound after a second.
    PlayEvents();
    EXPECT_FALSE(l_Particles.empty());
    if (c.sound) {
      PlayEvents();
      EXPECT_EQ(effect2_->played, std::vector<plat::SoundPtr>{c.medium ? snd_ExplosionMedium : snd_ExplosionSmall});
    } else {
      PlayEvents();
      EXPECT_TRUE(effect2_->played.empty());
    }
  }
}

// A missile hit (kind 6) on a ship with a weapon shield of 12 is expected to change no speed,
// damage or velocity and to start no off-spell. It still plays the medium blast and makes
// particles.
TEST_F(DamageTest, WeaponShieldTakesTheHitWithoutEffect) {
  g_ShipTuning.weapondamage_missile = 30;
  const TCarPtr car = AddCar(1, 0);
  car->speed = 10;
  car->weaponshieldalpha = 12;
  car->Hit(6, 3, -2);
  EXPECT_EQ(car->speed, 10);
  EXPECT_EQ(car->damage, 0);
  EXPECT_EQ(car->xvel, 0);
  EXPECT_EQ(car->yvel, 0);
  EXPECT_FALSE(car->InOffSpell());
  // Still heard and seen.
  PlayEvents();
  EXPECT_EQ(effect2_->played, std::vector<plat::SoundPtr>{snd_ExplosionMedium});
  EXPECT_FALSE(l_Particles.empty());
}

// At game speed 60 the weapon shield loses 0.06 per call, and once the off-spell has ended the hit
// flash loses 0.025. At 120 these double to 0.12 and 0.05, so the flash ends at 1 - 0.025 - 0.05 =
// 0.925 and the weapon shield at 40 - 0.06 - 0.06 - 0.12.
TEST_F(DamageTest, ShieldEffectsFade) {
  const TCarPtr car = AddCar(1, 0);
  car->terrain = car->oldterrain = 1;  // on the road: no sparks
  car->shieldalpha = 1;
  car->weaponshieldalpha = 40;
  // The hit flash holds during an off-spell; the weapon shield fades and smokes.
  car->randomoffspell = world_.clock - 100;
  car->UpdateShieldAlpha();
  EXPECT_FLOAT_EQ(car->shieldalpha, 1);
  EXPECT_FLOAT_EQ(car->weaponshieldalpha, 40 - 0.06f);
  UpdateShipEffects(world_);
  EXPECT_EQ(l_Particles.size(), 2u) << "the weapon shield smokes, and so does the off-spell";

  // The weapon shield also fades by another 0.06 on this call, which the last check counts.
  car->randomoffspell = world_.clock - 2501;
  car->UpdateShieldAlpha();
  EXPECT_FLOAT_EQ(car->shieldalpha, 1 - 0.025f);

  // At twice the game speed each step fades twice as much.
  g_GameSpeed = 120;
  car->UpdateShieldAlpha();
  EXPECT_FLOAT_EQ(car->shieldalpha, 1 - 0.075f);
  EXPECT_FLOAT_EQ(car->weaponshieldalpha, 40 - 0.06f * 2 - 0.12f);
}

// Lay puts a blank tile at tile (3, 3), and a ship at 3 * 256 + 128 stands in its centre, which is
// expected to wear the hull. At game speed 60 one Update adds 0.5, at 120 it adds 1.0, and race
// type 3 adds nothing.
TEST_F(DamageTest, RoughGroundWearsTheShipEachUpdate) {
  Lay(racefixture::kBlank, 3, 3);
  struct Case {
    int raceType, gameSpeed;
    double damage;
  };
  // damage_track 1 x step factor, over armour 2; nothing in an eliminator.
  for (const Case c : {Case{1, 60, 0.5}, Case{1, 120, 1.0}, Case{4, 60, 0.5}, Case{3, 60, 0}}) {
    // Tags each case as race type times 1000 plus game speed, so type 1 at speed 60 reads 1060.
    SCOPED_TRACE(c.raceType * 1000 + c.gameSpeed);
    world_.cars.clear();
    world_.type = c.raceType;
    g_GameSpeed = c.gameSpeed;
    g_ShipTuning.damage_track = 1;
    const TCarPtr car = AddCar(1, 0, 3 * 256 + 128, 3 * 256 + 128);
    car->Update();
    EXPECT_NEAR(car->damage, c.damage, 1e-6);
  }
  // On tarmac nothing.
  world_.cars.clear();
  world_.type = 1;
  g_GameSpeed = 60;
  const TCarPtr car = AddCar(1, 0, 5 * 256 + 128, 5 * 256 + 128);
  car->Update();
  EXPECT_EQ(car->damage, 0);
}

}  // namespace
