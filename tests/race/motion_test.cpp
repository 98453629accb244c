// One fixed update of a ship: throttle, speed caps, heading wrap, terrain
// effects, the countdown and the volume of its sounds.
#include <gtest/gtest.h>

#include <initializer_list>

#include "session/race_effects.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "tests/race/race_fixture.h"

namespace {

class MotionTest : public RaceTest {
protected:
  // Holds exactly these controls from now on.
  void Hold(std::initializer_list<int> held) {
    int bits = 0;
    for (const int b : held) bits |= b;
    controls_ = TShipControls::FromBits(static_cast<uint8_t>(bits));
  }
  TShipControls controls_;
};

// Bits of TShipControls.
constexpr int kLeftKey = 1, kRightKey = 2, kThrustKey = 4, kBrakeKey = 8;

TEST_F(MotionTest, OneStepOfThrustFromRest) {
  const TCarPtr car = AddCar(1, 1);
  Hold({kThrustKey});
  car->Update(controls_);
  EXPECT_EQ(car->gassing, 1);
  EXPECT_EQ(car->terrain, 1);
  EXPECT_FLOAT_EQ(car->speed, 0.0882f);  // (0.1 - 0.01) x 0.98
  EXPECT_NEAR(car->x, 1000.0882, 1e-6);
  EXPECT_DOUBLE_EQ(car->y, 1000);
}

// From speed 5 on tarmac (friction 0.98): thrust adds 0.09 before friction,
// coasting keeps 0.985 of it, braking takes 0.055 off before friction.
TEST_F(MotionTest, ThrottleStepsFromSpeed) {
  struct Case {
    std::initializer_list<int> keys;
    int gassing;
    float speed;
  };
  const Case cases[] = {{{kThrustKey}, 1, 4.9882f},
                        {{}, 0, 4.925f},
                        {{kBrakeKey}, -1, 4.8461f},
                        {{kThrustKey, kBrakeKey}, -1, 4.8461f}};  // brake wins
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gassing);
    world_.cars.clear();
    const TCarPtr car = AddCar(1, 1);
    car->speed = 5;
    Hold(c.keys);
    car->Update(controls_);
    EXPECT_EQ(car->gassing, c.gassing);
    EXPECT_FLOAT_EQ(car->speed, c.speed);
  }
}

TEST_F(MotionTest, SpeedCaps) {
  const TCarPtr car = AddCar(1, 1);
  car->accel = 1;  // enough to reach the caps
  Hold({kBrakeKey});
  for (int i = 0; i < 200; ++i) car->Update(controls_);
  EXPECT_FLOAT_EQ(car->speed, -0.4f * 10);  // reversing: 40 % of topspeed

  Hold({kThrustKey});
  for (int i = 0; i < 400; ++i) car->Update(controls_);
  EXPECT_FLOAT_EQ(car->speed, 10);

  car->kers = 100;  // boost lifts the cap by the boost factor and 5 %
  car->Update(controls_);
  EXPECT_NEAR(car->speed, (10 + 1.2 - 0.01) * 0.98, 1e-4);  // accel x 1.2, cap 10 x 1.2 x 1.05
  EXPECT_DOUBLE_EQ(car->kers, 99.25);

  car->damage = 100;  // a destroyed ship stops at once
  car->Update(controls_);
  EXPECT_EQ(car->speed, 0);
}

// The heading stays within -1 .. 359: 360 is added below 0 and taken off
// above 359, one after the other.
TEST_F(MotionTest, HeadingWrap) {
  struct Case {
    float direction, turn, expected;
  };
  const Case cases[] = {{0, -0.5f, -0.5f}, {0, -1.5f, 358.5f}, {359, 0.5f, -0.5f}, {358, 1, 359}, {10, 5, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction + c.turn);
    world_.cars.clear();
    const TCarPtr car = AddCar(1, 2);  // no driver: only the motion step
    car->direction = c.direction;
    car->steer = c.turn * 2;  // the step halves the steering first
    car->Update(controls_);
    EXPECT_FLOAT_EQ(car->direction, c.expected);
  }
}

TEST_F(MotionTest, HeldSteeringSettlesAtTheSteeringRate) {
  const TCarPtr car = AddCar(1, 1);
  Hold({kRightKey});
  for (int i = 0; i < 40; ++i) car->Update(controls_);
  // Each step adds sr = handling - speed x 0.11 = 5 and halves: steer -> 5.
  EXPECT_NEAR(car->steer, 5, 1e-4);
  Hold({kLeftKey, kRightKey});  // both held cancel out
  for (int i = 0; i < 40; ++i) car->Update(controls_);
  EXPECT_NEAR(car->steer, 0, 1e-4);
}

TEST_F(MotionTest, TurningAtSpeedDriftsOutwards) {
  const TCarPtr car = AddCar(1, 1);
  car->speed = 8;
  Hold({kRightKey, kThrustKey});
  for (int i = 0; i < 10; ++i) car->Update(controls_);
  EXPECT_LT(car->drift, 0);  // right turn, heading +y side: pushed to -y of the heading
}

TEST_F(MotionTest, PitLaneRepairsExceptInEliminatorAndSurvival) {
  struct Case {
    int raceType;
    int terrain;
    double damage;
  };
  for (const Case c : {Case{1, 2, 1}, Case{2, 2, 1}, Case{3, 1, 5}, Case{4, 1, 5}}) {
    SCOPED_TRACE(c.raceType);
    world_.type = c.raceType;
    world_.cars.clear();
    Lay(racefixture::kPitLane, 3, 3);
    const TCarPtr car = AddCar(1, 2, 3 * 256 + 100, 3 * 256 + 100);
    car->damage = 5;
    car->Update(controls_);
    car->Update(controls_);
    EXPECT_EQ(car->terrain, c.terrain);
    EXPECT_DOUBLE_EQ(car->damage, c.damage);
    car->Update(controls_);
    car->Update(controls_);
    if (c.terrain == 2) {
      EXPECT_EQ(car->damage, 0);  // not below 0
    }
  }
}

TEST_F(MotionTest, NothingMovesDuringTheCountdown) {
  world_.racestatus = 0;
  Lay(racefixture::kBlank, 1, 1);
  const TCarPtr human = AddCar(1, 1, 300, 300);
  const TCarPtr computer = AddCar(2, 0, 310, 300);
  human->oldterrain = computer->oldterrain = 5;
  Hold({kThrustKey});
  human->Update(controls_);
  computer->Update(controls_);
  UpdateShipEffects(world_);
  EXPECT_EQ(human->speed, 0);
  EXPECT_EQ(human->gassing, 0);
  EXPECT_EQ(human->terrain, 0);
  EXPECT_EQ(human->oldterrain, 0) << "the human's engine sound runs";
  EXPECT_EQ(computer->oldterrain, 5) << "computer ships stay silent";
}

TEST_F(MotionTest, VolumeFallsWithDistanceFromTheHuman) {
  g_EffectsVolume = 0.5f;
  const TCarPtr human = AddCar(1, 1, 1000, 1000);
  const TCarPtr near = AddCar(2, 0, 1030, 1040);
  const TCarPtr onTop = AddCar(3, 0, 1000, 1000);
  EXPECT_FLOAT_EQ(ShipVolume(world_, *human), 0.5f);
  EXPECT_FLOAT_EQ(ShipVolume(world_, *near), 1.0f);  // 50 away: 2 x the effects volume
  EXPECT_FLOAT_EQ(ShipVolume(world_, *onTop), 50.0f) << "a distance of 0 counts as 1";
  g_EffectsVolume = 1;
}

TEST_F(MotionTest, PauseSilencesAndResumeRestartsTerrainSound) {
  const TCarPtr car = AddCar(1, 1);
  car->Update(controls_);
  UpdateShipEffects(world_);
  ASSERT_TRUE(car->look.terrainsound);
  EXPECT_EQ(car->oldterrain, 1);
  PauseShipSounds(world_, 0);
  EXPECT_EQ(car->oldterrain, 1000);
  const auto before = car->look.terrainsound;
  car->Update(controls_);
  UpdateShipEffects(world_);
  EXPECT_NE(car->look.terrainsound, before);  // a fresh channel after the pause
  EXPECT_EQ(car->oldterrain, 1);
}

}  // namespace
