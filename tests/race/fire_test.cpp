// Using the held weapon: what each code makes, uses and refire limits, and
// who fires: the pilot when it is lined up, the player on the fire key.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "shell/view_options.h"
#include "tests/race/weapon_fixture.h"

namespace {

using Kind = TWeapon::Kind;

// Checks a ship's FireWeapon for each weapon code, and the two firing paths through Update, using
// ships added by AddShip on the WeaponTest fixture. Each table case clears world_.cars and
// world_.weapons, then sets the held code, the count and how long ago the last shot was. It fires
// once and compares the weapons made, what is left held, and the sound recorded on the ship's own
// channel after PlayEvents. A use shows as a change in the held count. Every shot made must start
// at the ship's position and carry its colour and id.
class FireTest : public WeaponTest {};

// The refire limits show as pairs: a mine fires 250 ms after the last shot but not at 249, a
// cannon at 100 but not 99, and a bomb at 250 but not 249. Plasma fires with no gap at all. Triple
// shots spread around the heading of 30 and cost one use: plasma by 6 degrees, to 24 and 36, and
// laser by 15, to 15 and 45.
TEST_F(FireTest, EachCodeItsWeaponUsesAndRefireLimit) {
  struct Case {
    const char* what;
    int code, count, shotAgo;
    std::vector<Kind> made;
    std::vector<float> headings;  // of the weapons made, the ship heading 30
    int countAfter, weaponAfter;
    double kers;
    float weaponshield;
    const plat::SoundPtr* sound;  // on the ship's channel
  };
  // Weapons with several uses keep their code until spent: mines go from 3 to 2 and stay code 5,
  // cannon from 12 to 11 and stay code 8. The last use clears the code to 0. Turbo sets kers to
  // 100 and the weapon shield sets weaponshieldalpha to 40; neither makes a weapon.
  const Case cases[] = {
      {"nothing held", 0, 0, 1000, {}, {}, 0, 0, 0, 0, nullptr},
      {"plasma", 1, 1, 0, {Kind::kPlasma}, {30}, 0, 0, 0, 0, &snd_Plasma},
      {"triple plasma: one use", 2, 1, 1000, {Kind::kPlasma, Kind::kPlasma, Kind::kPlasma}, {30, 24, 36}, 0, 0, 0, 0,
       &snd_Plasma},
      {"laser", 3, 1, 1000, {Kind::kLaser}, {30}, 0, 0, 0, 0, &snd_Laser},
      {"triple laser: one use", 4, 1, 1000, {Kind::kLaser, Kind::kLaser, Kind::kLaser}, {30, 15, 45}, 0, 0, 0, 0,
       &snd_Laser},
      {"mine", 5, 3, 250, {Kind::kMine}, {30}, 2, 5, 0, 0, &snd_Mine},
      {"mine too soon: not used", 5, 3, 249, {}, {}, 3, 5, 0, 0, nullptr},
      {"missile", 6, 1, 1000, {Kind::kMissile}, {30}, 0, 0, 0, 0, &snd_Missile},
      {"turbo", 7, 1, 1000, {}, {}, 0, 0, 100, 0, &snd_Boost},
      {"cannon", 8, 12, 100, {Kind::kCannon}, {30}, 11, 8, 0, 0, &snd_Cannon},
      {"cannon too soon: not used", 8, 12, 99, {}, {}, 12, 8, 0, 0, nullptr},
      {"weapon shield", 9, 1, 1000, {}, {}, 0, 0, 0, 40, &snd_Shield},
      {"bomb", 10, 1, 250, {Kind::kBomb}, {30}, 0, 0, 0, 0, &snd_Bomb},
      {"bomb too soon: not used", 10, 1, 249, {}, {}, 1, 10, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.cars.clear();
    world_.weapons.clear();
    const TCarPtr car = AddShip(3, 0, 1234.5, 987.25);
    car->direction = 30;
    car->weapon = c.code;
    car->weaponcount = c.count;
    const int lastshot = world_.clock - c.shotAgo;
    car->lastweaponshot = lastshot;

    car->FireWeapon();

    const bool used = c.countAfter != c.count || c.code == 0;
    // The clock is recorded only when a shot is really used, so refused and empty cases keep the
    // old time.
    EXPECT_EQ(car->lastweaponshot, used && c.code != 0 ? world_.clock : lastshot);
    EXPECT_EQ(car->weaponcount, c.countAfter);
    EXPECT_EQ(car->weapon, c.weaponAfter);
    EXPECT_DOUBLE_EQ(car->kers, c.kers);
    EXPECT_FLOAT_EQ(car->weaponshieldalpha, c.weaponshield);
    EXPECT_FLOAT_EQ(car->direction, 30) << "the heading comes back after a triple shot";
    ASSERT_EQ(world_.weapons.size(), c.made.size());
    for (size_t i = 0; i < world_.weapons.size(); ++i) {
      const TWeapon& w = *world_.weapons[i];
      EXPECT_EQ(w.kind, c.made[i]);
      EXPECT_FLOAT_EQ(w.direction, c.headings[i]);
      // Every shot starts at the ship.
      EXPECT_FLOAT_EQ(w.x, 1234.5f);
      EXPECT_FLOAT_EQ(w.y, 987.25f);
      EXPECT_EQ(w.oldx, w.x);
      EXPECT_EQ(w.oldy, w.y);
      EXPECT_EQ(w.firedby, 3);
      EXPECT_EQ(w.colour, car->colour);
    }
    PlayEvents();
    const auto& played = static_cast<RecordingChannel&>(*car->chn_MyFX).played;
    if (c.sound) {
      // One sound is expected per weapon made, so a triple shot plays three times, while turbo and
      // the shield make nothing but still play once.
      EXPECT_EQ(played, std::vector<plat::SoundPtr>(c.made.empty() ? 1 : c.made.size(), *c.sound));
    } else {
      EXPECT_TRUE(played.empty());
    }
  }
}

// Only the controller 1 ship sets g_BombZoomUntil on a bomb, to the clock plus 180 plus 1500. A
// computer ship's bomb leaves it at 0.
TEST_F(FireTest, OnlyThePlayersBombPullsTheCameraBack) {
  const TCarPtr player = AddShip(1, 1);
  const TCarPtr other = AddShip(2, 0);
  g_BombZoomUntil = 0;
  other->weapon = 10;
  other->weaponcount = 1;
  other->FireWeapon();
  PlayEvents();
  EXPECT_EQ(g_BombZoomUntil, 0);
  player->weapon = 10;
  player->weaponcount = 1;
  player->FireWeapon();
  PlayEvents();
  EXPECT_EQ(g_BombZoomUntil, world_.clock + 180 + 1500);
}

// The pilot fires a weapon that needs no aim as soon as it is lined up on
// its next waypoint at speed; the player fires on the fire key.
TEST_F(FireTest, ThePilotWhenLinedUpAndThePlayerOnTheKey) {
  // Ten waypoints 300 apart on the line y = 1000, starting at x = 1300, all lie on the line
  // through the pilot's start.
  for (int i = 1; i <= 10; ++i) {
    track_->l_waypoints[0].push_back(std::make_shared<TWayPoint>(TWayPoint{i, 1000 + 300 * i, 1000}));
  }
  const TCarPtr pilot = AddShip(2, 0, 1000, 1000);
  pilot->speed = 6;  // above half the standard top speed of 9
  pilot->weapon = 5;
  pilot->weaponcount = 3;
  pilot->Update();
  ASSERT_EQ(world_.weapons.size(), 1u);
  EXPECT_EQ(world_.weapons.front()->kind, Kind::kMine);
  EXPECT_EQ(pilot->weaponcount, 2);

  // Too slow: it waits.
  const TCarPtr slow = AddShip(3, 0, 1000, 1200);
  // A speed of 4 is under 4.5, so this pilot keeps its three mines.
  slow->speed = 4;
  slow->weapon = 5;
  slow->weaponcount = 3;
  slow->Update();
  EXPECT_EQ(slow->weaponcount, 3);

  const TCarPtr player = AddShip(1, 1, 1000, 1400);
  player->weapon = 1;
  player->weaponcount = 1;
  player->Update();
  EXPECT_EQ(player->weapon, 1) << "no key, no shot";
  // The player's plasma leaves only when Update receives controls with fire set.
  TShipControls fire;
  fire.fire = true;
  player->Update(fire);
  EXPECT_EQ(player->weapon, 0);
  EXPECT_EQ(world_.weapons.back()->kind, Kind::kPlasma);
}

}  // namespace
