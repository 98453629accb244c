// Boost and weapon pads: when a pad is taken, what it gives, what the player
// is told, and which weapon a pad chooses for whom.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "fx/screen_message.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
#include "tests/race/weapon_fixture.h"

namespace {

// PickUpTest only renames WeaponTest, so every test below shares that fixture's ships, pads and
// sounds.
class PickUpTest : public WeaponTest {};

TEST_F(PickUpTest, AWeaponPadThenABoostPadInOneStep) {
  // Each case puts one ship next to three pads stacked at (1000, 1000): scenery, then a weapon
  // pad, then a boost pad. It checks which pads were taken, the boost store afterwards and the
  // sounds played.
  struct Case {
    const char* what;
    int weapon;            // held before
    int shotAgo;           // ms since the last use
    int padLifeAhead;      // weapon pad spent until clock + this
    double distance;       // from the ship to both pads
    int laps;              // completed
    double kers;           // before
    bool weaponTaken, boostTaken;
    double kersAfter;
  };
  // The boundaries traced: 249 ms since the last shot is refused and 250 ms is allowed; a distance
  // of 23.9 is in reach and 24 is not. The boost store gains 80, capped so 150 + 80 ends at 200. A
  // ship holding a weapon takes neither pad, because the check stops at the weapon pad.
  const Case cases[] = {
      {"a free ship takes both", 0, 100000, -1, 0, 0, 0, true, true, 80},
      {"holding a weapon leaves the pad and ends the check", 3, 100000, -1, 0, 0, 0, false, false, 0},
      {"fired 249 ms ago: too soon", 0, 249, -1, 0, 0, 0, false, false, 0},
      {"fired 250 ms ago: in time", 0, 250, -1, 0, 0, 0, true, true, 80},
      {"a spent weapon pad is passed over", 0, 100000, 0, 0, 0, 0, false, true, 80},
      {"just within reach", 0, 100000, -1, 23.9, 0, 0, true, true, 80},
      {"24 away is out of reach", 0, 100000, -1, 24, 0, 0, false, false, 0},
      {"the boost store tops out at 200", 0, 100000, -1, 0, 0, 150, true, true, 200},
      {"a ship whose race is over takes nothing", 0, 100000, -1, 0, 3, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both lists are emptied so each case finds only its own ship and pads, and none left from the
    // previous case.
    world_.cars.clear();
    track_->l_objects.clear();
    const TCarPtr car = AddShip(2, 0, 1000 + c.distance, 1000);
    car->weapon = c.weapon;
    // The use count is 1 for a held weapon and 0 for an empty slot, to match the weapon code.
    car->weaponcount = c.weapon != 0 ? 1 : 0;
    // Setting the last shot back by shotAgo makes clock minus lastweaponshot exactly shotAgo.
    car->lastweaponshot = world_.clock - c.shotAgo;
    car->lapscomplete = c.laps;
    car->kers = c.kers;
    // The scenery pad is added first so l_objects.front() is this pad, which must keep life 0.
    AddPad(7, 1000, 1000);  // scenery: never taken
    const TTileDataPtr weaponPad = AddPad(1, 1000, 1000);
    // With -1 the pad's life is already past the clock, so it is available; with 0 it equals the
    // clock and counts as spent.
    weaponPad->life = world_.clock + c.padLifeAhead;
    const TTileDataPtr boostPad = AddPad(0, 1000, 1000);

    car->CheckPickUps();

    // A taken weapon pad is spent for 5000 ms and a taken boost pad for 3000 ms; an untaken pad
    // keeps its life.
    EXPECT_EQ(weaponPad->life, c.weaponTaken ? world_.clock + 5000 : world_.clock + c.padLifeAhead);
    EXPECT_EQ(boostPad->life, c.boostTaken ? world_.clock + 3000 : 0);
    EXPECT_EQ(track_->l_objects.front()->life, 0);
    EXPECT_DOUBLE_EQ(car->kers, c.kersAfter);
    if (c.weaponTaken) {
      EXPECT_GE(car->weapon, 1);
      EXPECT_LE(car->weapon, 10);
      // lastpickup records the code just given; the choice test below relies on it to rule out a
      // repeat.
      EXPECT_EQ(car->lastpickup, car->weapon);
    } else {
      EXPECT_EQ(car->weapon, c.weapon);
    }
    // Sounds are expected in pad order, weapon before boost, and only those of pads actually
    // taken.
    std::vector<plat::SoundPtr> sounds;
    if (c.weaponTaken) sounds.push_back(snd_WeaponPickUp);
    if (c.boostTaken) sounds.push_back(snd_Boost);
    // The channel records nothing until the reported events are played.
    PlayEvents();
    EXPECT_EQ(static_cast<RecordingChannel&>(*car->look.fxsound).played, sounds);
  }
}

TEST_F(PickUpTest, ThePlayerIsToldWhichWeaponOnlyComputerShipsAreNot) {
  // The table is indexed by weapon code; slot 0 is never used. Codes 1 and 2 share the plasma
  // voice and codes 3 and 4 share the laser voice.
  const plat::SoundPtr voices[] = {nullptr,          snd_VoicePlasma,  snd_VoicePlasma, snd_VoiceLaser,
                                   snd_VoiceLaser,   snd_VoiceMines,   snd_VoiceMissile, snd_VoiceTurbo,
                                   snd_VoiceCannon,  snd_VoiceShield,  snd_VoiceBomb};
  const std::map<int, std::string> texts = {
      {1, TLocale::getText("Plasma")},  {2, TLocale::getText("Plasma") + " x 3"},
      {3, TLocale::getText("Laser")},   {4, TLocale::getText("Laser") + " x 3"},
      {5, TLocale::getText("Mines")},   {6, TLocale::getText("Missile")},
      {7, TLocale::getText("Turbo")},   {8, TLocale::getText("Cannon")},
      {9, TLocale::getText("Shield")},  {10, TLocale::getText("Bomb")}};
  // Mines (5) give 3 uses and cannon (8) gives 12; every other code gives 1.
  const std::map<int, int> uses = {{5, 3}, {8, 12}};
  const TCarPtr player = AddShip(1, 1);
  player->position = 5;
  // The computer ship has its own pad at (3000, 3000), so both ships pick up every round.
  const TCarPtr other = AddShip(2, 0, 3000, 3000);
  other->position = 6;
  const TTileDataPtr pad = AddPad(1, 1000, 1000);
  const TTileDataPtr otherPad = AddPad(1, 3000, 3000);
  // A stale message goes when the weapon is announced.
  TScreenMessage::Create(10, 10, "old", 5000, 1);

  std::set<int> seen;
  int previous = 0;
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    // Each 10000 ms step outlasts the 5000 ms pad respawn and the 250 ms shot wait, so both pads
    // are free again.
    world_.clock += 10000;
    player->weapon = other->weapon = 0;
    g_VoiceQueue.clear();
    player->CheckPickUps();
    other->CheckPickUps();
    const int code = player->weapon;
    ASSERT_GE(code, 1);
    ASSERT_LE(code, 10);
    // No code repeats back to back, since the last pickup is excluded from the next choice.
    EXPECT_NE(code, previous) << "the same weapon twice running";
    previous = code;
    seen.insert(code);
    EXPECT_EQ(player->weaponcount, uses.contains(code) ? uses.at(code) : 1);
    EXPECT_GE(other->weapon, 1);
    // Only the player's pickup is announced.
    PlayEvents();
    // Exactly one voice plays, although both ships took a weapon.
    ASSERT_EQ(g_VoiceQueue.size(), 1u);
    EXPECT_EQ(g_VoiceQueue.front(), voices[code]);
    // The stale "old" message is gone, leaving only the announcement.
    ASSERT_EQ(l_ScreenMessages.size(), 1u);
    const TScreenMessage& m = l_ScreenMessages.front();
    EXPECT_EQ(m.message, texts.at(code));
    EXPECT_EQ(m.x, g_ScreenW / 2);
    EXPECT_EQ(m.y, g_ScreenH - 100);
    EXPECT_EQ(m.delaytime, 1500);
    EXPECT_FLOAT_EQ(m.scl, 0.75f);
  }
  // Over 200 rounds every code from 1 to 10 turns up.
  EXPECT_EQ(seen.size(), 10u);
}

// Which codes a pad may give, drawn many times over.
TEST_F(PickUpTest, WeaponChoiceByRaceTypeAndPosition) {
  struct Case {
    const char* what;
    int raceType, position;
    float weaponshield;
    int lastpickup;
    std::set<int> never;
  };
  // Race type 4 rules out the shield (9), position 1 rules out turbo (7), a shielded ship gets no
  // shield, and a nonzero lastpickup is never drawn again.
  const Case cases[] = {
      {"survival: never a shield, never the last one", 4, 5, 0, 3, {9, 3}},
      {"survival leader: no shield either", 4, 1, 0, 0, {9}},
      {"the leader never gets a turbo", 1, 1, 0, 0, {7}},
      {"a shielded ship gets no second shield", 1, 5, 10, 2, {9, 2}},
      {"shielded leader", 2, 1, 10, 5, {7, 9, 5}},
      {"eliminator: same rules as a race", 3, 1, 0, 4, {7, 4}},
      {"11th, shielded, after a turbo", 1, 11, 10, 7, {9, 7}},
      {"last place may get anything", 1, 12, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.cars.clear();
    world_.type = c.raceType;
    const TCarPtr car = AddShip(2, 0);
    car->position = c.position;
    car->weaponshieldalpha = c.weaponshield;
    car->lastpickup = c.lastpickup;
    std::map<int, int> count;
    // 4000 draws make it all but certain that each allowed code appears at least once.
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) ++count[car->ChooseWeapon()];
    for (int code = 1; code <= 10; ++code) {
      if (c.never.contains(code)) {
        EXPECT_EQ(count[code], 0) << code;
      } else {
        EXPECT_GT(count[code], 0) << code;
      }
    }
    // Map keys are sorted, so the first and last keys bound every code drawn, including any
    // outside 1..10 that the loop above skips.
    EXPECT_TRUE(count.begin()->first >= 1 && count.rbegin()->first <= 10) << "codes are 1..10";
    // Only the last-place case matches here; the 11th-place case has lastpickup 7.
    if (c.position > 10 && c.lastpickup == 0) {
      // Shield or turbo for half of the draws, besides their fair share.
      const double share = static_cast<double>(count[7] + count[9]) / kDraws;
      EXPECT_NEAR(share, 0.6, 0.05);
    }
  }
}

}  // namespace
