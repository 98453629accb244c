// Afterimages: made behind ships above half the standard top speed, at most
// one per game-clock time, fading and shrinking every update.
#include <gtest/gtest.h>

#include "race/car.h"
#include "session/race_effects.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "tests/race/race_fixture.h"

namespace {

using BlurTest = RaceTest;  // topspeed_standard 9

TEST_F(BlurTest, MadeAboveHalfTopSpeedAndFadedBeforeFirstDrawn) {
  struct Case {
    float speed;
    double kers;
    size_t made;
    float alpha;  // after the update that made it
  };
  // At top speed 0.2, lowered to 0.17 by the decay of the same update;
  // boost adds kers / 100; alpha grows with speed over the standard.
  const Case cases[] = {{4.5f, 0, 0, 0}, {4.6f, 0, 1, 0.2f * 4.6f / 9 * 0.85f}, {9, 0, 1, 0.17f},
                        {9, 50, 1, 0.7f * 0.85f}, {13.5f, 0, 1, 0.3f * 0.85f}, {-9, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " kers " << c.kers);
    world_.cars.clear();
    const TCarPtr car = AddCar(1, 0, 100.7, 200.2);
    car->speed = c.speed;
    car->kers = c.kers;
    car->direction = 33;
    UpdateAfterimages(*car, world_.clock);
    ASSERT_EQ(car->look.blur.size(), c.made);
    if (c.made == 0) continue;
    const TBlur& blur = car->look.blur.front();
    EXPECT_NEAR(blur.a, c.alpha, 1e-5);
    EXPECT_FLOAT_EQ(blur.s, 0.9f);
    EXPECT_EQ(blur.x, 100);  // whole world units
    EXPECT_EQ(blur.y, 200);
    EXPECT_EQ(blur.r, 33);
    EXPECT_EQ(car->look.lastblur, world_.clock);
  }
}

TEST_F(BlurTest, OnePerClockTimeAndNoneOutlivesTwentyTwoUpdates) {
  const TCarPtr car = AddCar(1, 0);
  car->speed = 9;
  car->kers = 100;  // the strongest afterimage there is
  UpdateAfterimages(*car, world_.clock);
  UpdateAfterimages(*car, world_.clock);  // several updates in one loop iteration share the clock
  ASSERT_EQ(car->look.blur.size(), 1u);
  world_.clock += 16;
  UpdateAfterimages(*car, world_.clock);
  EXPECT_EQ(car->look.blur.size(), 2u);

  car->speed = 0;
  int updates = 1;  // the newest has seen one
  while (!car->look.blur.empty() && updates < 100) {
    UpdateAfterimages(*car, world_.clock);
    ++updates;
  }
  EXPECT_LE(updates, 22);
  EXPECT_GE(updates, 20) << "faded by alpha first, not much sooner";
}

TEST_F(BlurTest, EveryUpdateOfTheRosterLeavesThem) {
  const TCarPtr car = AddCar(1, 0);
  car->speed = 9;
  TCar::UpdateAll(world_, {});
  UpdateShipEffects(world_);
  EXPECT_EQ(car->look.blur.size(), 1u);
  TCar::ResetCarsAll(world_, 1);
  EXPECT_TRUE(car->look.blur.empty());
  EXPECT_EQ(car->look.lastblur, 0);
}

}  // namespace
