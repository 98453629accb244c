// Walls, the track's edge and ship-to-ship contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "common/geometry.h"
#include "fx/particle.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "tests/race/race_sounds.h"

namespace {

class CollisionTest : public RaceSoundTest {
protected:
  void SetUp() override {
    RaceSoundTest::SetUp();
    g_ShipTuning.damage_wall = 0.5f;
    g_ShipTuning.damage_cars = 1;
  }
  // One wall through the points in order: the first starts it (id 0).
  void AddWall(std::initializer_list<std::pair<int, int>> points) {
    int id = 0;
    for (const auto& [px, py] : points) {
      auto w = std::make_shared<TWayPoint>();
      w->id = id++;
      w->x = px;
      w->y = py;
      track_->l_wallpoints.push_back(w);
    }
  }
  // Moves the ship as one update would have: from (fromx, fromy) to (tox, toy).
  static void Step(TCar& car, double fromx, double fromy, double tox, double toy) {
    car.oldx = fromx;
    car.oldy = fromy;
    car.x = tox;
    car.y = toy;
  }
  static std::shared_ptr<RecordingChannel> ListenTo(TCar& car) {
    auto channel = std::make_shared<RecordingChannel>();
    car.look.fxsound = channel;
    return channel;
  }
};

TEST_F(CollisionTest, WallHitAtSpeedTenUndoesTheMoveAndBounces) {
  AddWall({{1100, 800}, {1100, 1200}});
  const TCarPtr car = AddCar(1, 1);
  const auto fx = ListenTo(*car);
  car->speed = 10;
  car->drift = 0.5f;
  car->kers = 40;
  car->xvel = 1;
  car->yvel = 2;
  Step(*car, 1095, 1000, 1105, 1000);

  car->CheckCollisions();
  // (1 + |10 x 0.5|) / armour 2.
  EXPECT_DOUBLE_EQ(car->damage, 3);
  EXPECT_FLOAT_EQ(car->shieldalpha, 1);
  EXPECT_EQ(car->x, 1095);
  EXPECT_EQ(car->y, 1000);
  EXPECT_EQ(car->speed, 0);
  EXPECT_EQ(car->drift, 0);
  EXPECT_EQ(car->kers, 0);
  EXPECT_NEAR(car->xvel, -6, 1e-9);
  EXPECT_NEAR(car->yvel, 0, 1e-9);
  EXPECT_EQ(car->lastwallcollision, world_.clock);
  PlayEvents();
  EXPECT_EQ(fx->played, std::vector<plat::SoundPtr>{snd_CrashWall});
  ASSERT_FALSE(l_Particles.empty());
  EXPECT_EQ(l_Particles.front().x, 1100);
  EXPECT_EQ(l_Particles.front().y, 1000);

  // It drifts off at 6 a step, the knock-back decaying by 0.95 per 1/60 s.
  world_.clock += g_UpdateStep;
  car->Update();
  EXPECT_NEAR(car->x, 1095 - 6 * 0.95, 1e-9);
  EXPECT_NEAR(car->y, 1000, 1e-9);
}

TEST_F(CollisionTest, BounceMirrorsTheTravelDirectionAtTheWall) {
  struct Case {
    const char* what;
    std::pair<int, int> a, b;  // wall ends, in list order
    double fromx, fromy, tox, toy;
    double bounce;  // direction of the knock-back
  };
  const Case cases[] = {
      {"head-on into an upright wall", {1100, 800}, {1100, 1200}, 1095, 1000, 1105, 1000, 180},
      {"head-on, wall listed the other way", {1100, 1200}, {1100, 800}, 1095, 1000, 1105, 1000, 180},
      {"head-on from below", {800, 1000}, {1200, 1000}, 1000, 1004, 1000, 996, 90},
      {"45 degrees into an upright wall", {1100, 800}, {1100, 1200}, 1095, 1000, 1105, 1010, 135},
      {"30 degrees down onto a level wall", {800, 1000}, {1200, 1000}, 1000, 995, 1000 + 10 * CosDeg(30),
       995 + 10 * SinDeg(30), 330},
      {"along a slanted wall's normal", {1000, 1000}, {1100, 1100}, 1050, 1060, 1060, 1050, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    track_->l_wallpoints.clear();
    AddWall({c.a, c.b});
    world_.cars.clear();
    const TCarPtr car = AddCar(1, 1);
    Step(*car, c.fromx, c.fromy, c.tox, c.toy);
    car->CheckCollisions();
    EXPECT_EQ(car->x, c.fromx);
    EXPECT_EQ(car->y, c.fromy);
    EXPECT_NEAR(car->xvel, 6 * CosDeg(c.bounce), 1e-9);
    EXPECT_NEAR(car->yvel, 6 * SinDeg(c.bounce), 1e-9);
  }
}

TEST_F(CollisionTest, WhichWallSegmentsExistAndWhenTheyAreTested) {
  // Two walls: a point with id 0 starts the second, so nothing joins
  // (1100, 1000) to (1200, 1000).
  AddWall({{1100, 800}, {1100, 1000}});
  AddWall({{1200, 1000}, {1200, 1200}});
  const TCarPtr car = AddCar(1, 1);
  struct Case {
    const char* what;
    double fromx, fromy, tox, toy;
    int lapscomplete;
    float weaponshield;
    bool bounced;
    double damage;
  };
  const Case cases[] = {
      {"through the first wall", 1095, 900, 1105, 900, -1, 0, true, 0.5},
      {"through the second wall", 1195, 1100, 1205, 1100, -1, 0, true, 0.5},
      {"through the gap between the walls", 1150, 990, 1150, 1010, -1, 0, false, 0},
      {"touching a wall's end point", 1095, 1000, 1100, 1000, -1, 0, true, 0.5},
      {"race finished: walls are not there", 1095, 900, 1105, 900, 3, 0, false, 0},
      {"weapon shield: bounced, unhurt", 1095, 900, 1105, 900, -1, 40, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    car->damage = 0;
    car->xvel = car->yvel = 0;
    car->speed = 0;
    car->lapscomplete = c.lapscomplete;
    car->weaponshieldalpha = c.weaponshield;
    Step(*car, c.fromx, c.fromy, c.tox, c.toy);
    car->CheckCollisions();
    EXPECT_EQ(car->x == c.fromx && car->y == c.fromy, c.bounced);
    EXPECT_EQ(std::hypot(car->xvel, car->yvel) > 5.9, c.bounced);
    EXPECT_DOUBLE_EQ(car->damage, c.damage);
  }
}

// A computer ship hitting a wall again within 3 s reverses off it for a
// moment and then makes for the point after the one beside it: ahead of
// it, so it never turns round.
TEST_F(CollisionTest, ComputerShipHittingWallsAgainWithinThreeSecondsBacksOff) {
  AddWall({{1100, 0}, {1100, 6000}});
  for (int id = 1; id <= 10; ++id) {
    auto wp = std::make_shared<TWayPoint>();
    wp->id = id;
    track_->l_waypoints[2].push_back(wp);
    auto pit = std::make_shared<TWayPoint>(*wp);
    track_->l_pitwaypoints.push_back(pit);
  }
  struct Case {
    const char* what;
    int controller, pitting, target, beside, sincelast, expected;
    bool backsOff;
  };
  const Case cases[] = {
      {"second hit: the point after the one beside the ship", 0, 0, 6, 6, 2999, 7, true},
      {"target behind the ship: still the point after it", 0, 0, 3, 6, 1000, 7, true},
      {"past the end of the line wraps", 0, 0, 10, 10, 1000, 1, true},
      {"at the end of the pit lane: the target stays", 0, 1, 10, 10, 1000, 10, true},
      {"hits 3 s apart: no change", 0, 0, 6, 6, 3000, 6, false},
      {"the human's ship: no change", 1, 0, 6, 6, 1000, 6, false},
  };
  const TCarPtr car = AddCar(1, 0);
  car->myracingline = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    car->controller = c.controller;
    car->pitting = c.pitting;
    car->backoffuntil = 0;
    const TWayPointList& line = c.pitting != 0 ? track_->l_pitwaypoints : track_->l_waypoints[2];
    for (const auto& wp : line) {
      wp->x = wp->id == c.beside ? 1090 : 5000 + 300 * wp->id;
      wp->y = 1000;
    }
    car->nextwp = line[static_cast<size_t>(c.target - 1)];
    car->lastwallcollision = world_.clock - c.sincelast;
    Step(*car, 1095, 1000, 1105, 1000);
    car->CheckCollisions();
    ASSERT_TRUE(car->nextwp);
    EXPECT_EQ(car->nextwp->id, c.expected);
    EXPECT_EQ(car->nextwp, line[static_cast<size_t>(c.expected - 1)]);
    EXPECT_EQ(car->lastwallcollision, world_.clock);
    EXPECT_EQ(car->backoffuntil, c.backsOff ? world_.clock + 600 : 0);
  }
  // Still stuck soon after backing off: by turns a point further on and
  // the point beside it.
  car->controller = 0;
  car->pitting = 0;
  car->backoffuntil = 0;
  for (const auto& wp : track_->l_waypoints[2]) wp->x = wp->id == 4 ? 1090 : 5000 + 300 * wp->id;
  for (const int expected : {5, 4, 6, 4, 7, 7}) {
    car->nextwp = track_->l_waypoints[2][3];
    car->lastwallcollision = world_.clock - 1000;
    Step(*car, 1095, 1000, 1105, 1000);
    car->CheckCollisions();
    ASSERT_TRUE(car->nextwp);
    EXPECT_EQ(car->nextwp->id, expected);
    EXPECT_EQ(car->backoffuntil, world_.clock + 600);
    world_.clock = car->backoffuntil + 2999;
  }
  world_.clock = car->backoffuntil + 3000;
  car->nextwp = track_->l_waypoints[2][3];
  car->lastwallcollision = world_.clock - 1000;
  Step(*car, 1095, 1000, 1105, 1000);
  car->CheckCollisions();
  EXPECT_EQ(car->nextwp->id, 5) << "out of trouble for 3 s: starts again";

  // A wall met while reversing ends the back-off there, and starts none.
  const int reversingUntil = car->backoffuntil;
  world_.clock += 100;
  car->lastwallcollision = world_.clock - 100;
  car->nextwp = track_->l_waypoints[2][3];
  Step(*car, 1095, 1000, 1105, 1000);
  car->CheckCollisions();
  EXPECT_LT(world_.clock, reversingUntil);
  EXPECT_EQ(car->backoffuntil, world_.clock);
  EXPECT_EQ(car->nextwp->id, 4) << "target left alone";

  // Without a target it still backs off, towards nothing in particular.
  car->controller = 0;
  car->pitting = 0;
  car->nextwp.reset();
  car->lastwallcollision = world_.clock - 10;
  Step(*car, 1095, 1000, 1105, 1000);
  car->CheckCollisions();
  EXPECT_FALSE(car->nextwp);
  EXPECT_EQ(car->backoffuntil, world_.clock + 600);
}

// Knocked into the pit lane, a ship stuck twice running follows the lane
// out; a ship nearer its racing line does not.
TEST_F(CollisionTest, ShipStuckInThePitLaneFollowsItOut) {
  AddWall({{1100, 0}, {1100, 6000}});
  for (int id = 1; id <= 10; ++id) {
    track_->l_waypoints[0].push_back(std::make_shared<TWayPoint>(TWayPoint{id, 900 - 100 * id, 1300}));
    track_->l_pitwaypoints.push_back(std::make_shared<TWayPoint>(TWayPoint{id, 1300 - 100 * id, 1000}));
  }
  const TCarPtr car = AddCar(1, 0);
  car->myracingline = 0;
  for (const bool nearerTheLane : {true, false}) {
    SCOPED_TRACE(nearerTheLane);
    track_->l_waypoints[0][2]->x = nearerTheLane ? 600 : 1095;
    track_->l_waypoints[0][2]->y = nearerTheLane ? 1300 : 1001;
    car->pitting = 0;
    car->backoffuntil = 0;
    for (int hit = 1; hit <= 2; ++hit) {
      car->nextwp = track_->l_waypoints[0][3];
      car->lastwallcollision = world_.clock - 1000;
      Step(*car, 1095, 1000, 1105, 1000);
      car->CheckCollisions();
      world_.clock = car->backoffuntil + 100;
    }
    ASSERT_TRUE(car->nextwp);
    if (nearerTheLane) {
      EXPECT_EQ(car->pitting, 1);
      EXPECT_EQ(car->nextwp, track_->l_pitwaypoints[2]) << "the lane's point after the one beside the ship";
    } else {
      EXPECT_EQ(car->pitting, 0);
      EXPECT_EQ(car->nextwp, track_->l_waypoints[0][2]) << "the second time, the line's point beside it";
    }
  }
}

// On a figure of eight the line passes the crossing twice: backing off
// follows the pass the ship is on, not the other one.
TEST_F(CollisionTest, BackingOffAtACrossingKeepsToTheShipsOwnPass) {
  AddWall({{1100, 0}, {1100, 6000}});
  for (int id = 1; id <= 40; ++id) {
    track_->l_waypoints[0].push_back(std::make_shared<TWayPoint>(TWayPoint{id, 5000 + 50 * id, 3000}));
  }
  track_->l_waypoints[0][29]->x = 1094;  // the other pass, right beside the ship
  track_->l_waypoints[0][29]->y = 1000;
  track_->l_waypoints[0][5]->x = 1080;  // this pass, a little further
  track_->l_waypoints[0][5]->y = 1000;
  const TCarPtr car = AddCar(1, 0);
  car->myracingline = 0;
  car->nextwp = track_->l_waypoints[0][6];
  car->lastwallcollision = world_.clock - 500;
  Step(*car, 1095, 1000, 1105, 1000);
  car->CheckCollisions();
  ASSERT_TRUE(car->nextwp);
  EXPECT_EQ(car->nextwp->id, 7);
}

TEST_F(CollisionTest, LeavingTheTrackAreaUndoesOnlyTheAxisThatLeft) {
  const double w = kTrackW * 256.0, h = kTrackH * 256.0;
  struct Case {
    double fromx, fromy, tox, toy, x, y;
  };
  const Case cases[] = {
      {5, 500, -3, 510, 5, 510},       {500, 5, 510, -3, 510, 5},       {w - 2, 500, w + 1, 490, w - 2, 490},
      {500, h - 2, 490, h + 1, 490, h - 2}, {2, 2, -1, -1, 2, 2},       {w, h, w, h, w, h},
  };
  const TCarPtr car = AddCar(1, 1);
  for (const Case& c : cases) {
    Step(*car, c.fromx, c.fromy, c.tox, c.toy);
    car->CheckCollisions();
    EXPECT_EQ(car->x, c.x) << c.tox << "," << c.toy;
    EXPECT_EQ(car->y, c.y) << c.tox << "," << c.toy;
  }
}

TEST_F(CollisionTest, ShipsTouchBelowTwentySevenUnits) {
  for (const double gap : {26.0, 26.99, 27.0, 40.0}) {
    SCOPED_TRACE(gap);
    world_.cars.clear();
    const TCarPtr a = AddCar(1, 1, 1000, 1000);
    // Beside each other, so the contact points 10 units behind stay as far apart.
    const TCarPtr c = AddCar(2, 0, 1000, 1000 + gap);
    a->direction = c->direction = 30;
    a->speed = 4;
    const auto fx = ListenTo(*a);
    a->CheckCollisions();
    const bool touching = gap < 27;
    EXPECT_EQ(c->yvel > 0, touching);
    EXPECT_EQ(a->damage > 0, touching);
    PlayEvents();
    EXPECT_EQ(fx->played.size(), touching ? 1u : 0u);
  }
}

TEST_F(CollisionTest, ContactPushesApartAndHurtsBothUnlessShielded) {
  // a runs into c from behind along +x: a at speed 4, c at speed 2.
  struct Case {
    const char* what;
    float shieldA, shieldC;
    bool aPushed, cPushed, aHurt, cHurt;
  };
  const Case cases[] = {
      {"no shields", 0, 0, true, true, true, true},
      {"a shielded: holds still and is unhurt", 40, 0, false, true, false, true},
      {"c shielded", 0, 40, true, false, true, false},
      {"both shielded: pushed, unhurt", 40, 40, true, true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    world_.cars.clear();
    l_Particles.clear();
    const TCarPtr a = AddCar(1, 1, 1000, 1000);
    const TCarPtr c = AddCar(2, 0, 1020, 1000);
    a->speed = 4;
    c->speed = 2;
    a->weaponshieldalpha = k.shieldA;
    c->weaponshieldalpha = k.shieldC;
    const auto fx = ListenTo(*a);
    a->CheckCollisions();
    // Pushed by a quarter of the other's speed, away from it.
    EXPECT_NEAR(a->xvel, k.aPushed ? -0.5 : 0, 1e-9);
    EXPECT_NEAR(c->xvel, k.cPushed ? 1.0 : 0, 1e-9);
    EXPECT_NEAR(a->yvel, 0, 1e-9);
    // (4 + 2) x 0.1 x damage_cars 1, over armour 2.
    EXPECT_NEAR(a->damage, k.aHurt ? 0.3 : 0, 1e-6);
    EXPECT_NEAR(c->damage, k.cHurt ? 0.3 : 0, 1e-6);
    PlayEvents();
    EXPECT_EQ(fx->played, std::vector<plat::SoundPtr>{snd_CrashShip});
    EXPECT_FALSE(l_Particles.empty());
  }
}

TEST_F(CollisionTest, ShipsThatAreOutOfItDoNotHurtOrTouch) {
  struct Case {
    const char* what;
    int aLaps, cLaps, cPitting;
    double cDamage;
    bool contact, hurt;
  };
  const Case cases[] = {
      {"a finished: pushes, nobody hurt", 3, 0, 0, 0, true, false},
      {"c finished: pushes, nobody hurt", 0, 3, 0, 0, true, false},
      {"c in the pits: no contact", 0, 0, 1, 0, false, false},
      {"c destroyed: no contact", 0, 0, 0, 100, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    world_.cars.clear();
    const TCarPtr a = AddCar(1, 1, 1000, 1000);
    const TCarPtr c = AddCar(2, 0, 1020, 1000);
    a->speed = 4;
    c->speed = 2;
    a->lapscomplete = k.aLaps;
    c->lapscomplete = k.cLaps;
    c->pitting = k.cPitting;
    c->damage = k.cDamage;
    a->CheckCollisions();
    EXPECT_EQ(c->xvel > 0, k.contact);
    EXPECT_EQ(a->damage > 0, k.hurt);
  }
}

TEST_F(CollisionTest, TouchingPairIsResolvedFromBothSidesInOneUpdate) {
  // No pilots: both coast, losing 1.5 % of their speed in the motion step.
  const TCarPtr a = AddCar(1, 0, 1000, 1000);
  const TCarPtr c = AddCar(2, 0, 1020, 1000);
  a->speed = 4;
  c->speed = 2;
  TCar::UpdateAll(world_, {});
  const double sa = 4 * 0.985, sc = 2 * 0.985;
  // a's pass sees c still at 2, c's pass sees both moved; each ship takes both.
  const double expected = ((sa + 2) + (sa + sc)) * 0.1 / 2;
  EXPECT_NEAR(a->damage, expected, 1e-5);
  EXPECT_NEAR(c->damage, expected, 1e-5);
  // a was pushed back twice (by c's speed, then by c's pass), c forward twice.
  EXPECT_LT(a->xvel, 0);
  EXPECT_GT(c->xvel, 0);
}

}  // namespace
