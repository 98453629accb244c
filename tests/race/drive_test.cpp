// The player's ship flown round a stock track for a few hundred updates with
// the real tuning constants, ship table and track.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry.h"
#include "tests/race/stock_race.h"
#include "track/track.h"

namespace {

class DriveTest : public StockRaceTest {
protected:
  void SetUp() override {
    // Ship 1 came last in the previous race, so it starts at the back of the grid.
    StartRace(false);
  }
};

TEST_F(DriveTest, ThrustDownTheGridThenTurnRight) {
  const TCarPtr human = world_.HumanShip();
  ASSERT_EQ(human->id, 1);
  ASSERT_EQ(human->position, 12);
  // Every ship stands on the road, each on its own slot.
  for (const auto& car : world_.cars) {
    EXPECT_EQ(car->GetTerrain(1, static_cast<float>(car->x), static_cast<float>(car->y)), 1) << car->id;
    for (const auto& other : world_.cars) {
      if (other != car) {
        EXPECT_GT(GetDistance(car->x, car->y, other->x, other->y), 30);
      }
    }
  }
  const double startx = human->x, starty = human->y;
  const double heading = human->direction;
  const TCarPtr leader = world_.ShipAt(1);
  const double leaderx = leader->x, leadery = leader->y;

  // Full throttle in a straight line along the grid: v(n+1) = (v(n) + a - 0.01) f
  // from rest gives v(n) = f (a - 0.01) (1 - f^n) / (1 - f).
  Hold({kThrust});
  const int n = 90;
  Run(n);
  const double f = g_ShipTuning.fric_tarmac;
  const double gain = f * (human->accel - 0.01);
  const double expectedSpeed = gain * (1 - std::pow(f, n)) / (1 - f);
  double expectedDistance = 0;
  for (int i = 1; i <= n; ++i) expectedDistance += gain * (1 - std::pow(f, i)) / (1 - f);
  EXPECT_NEAR(human->speed, expectedSpeed, 1e-3);
  const double along = (human->x - startx) * CosDeg(heading) + (human->y - starty) * SinDeg(heading);
  const double across = -(human->x - startx) * SinDeg(heading) + (human->y - starty) * CosDeg(heading);
  EXPECT_NEAR(along, expectedDistance, 0.05);
  EXPECT_NEAR(across, 0, 1e-6);
  EXPECT_EQ(human->terrain, 1);
  // Meanwhile the computer pilots have raced the others off the grid.
  EXPECT_GT(GetDistance(leaderx, leadery, leader->x, leader->y), 100);

  // Turning right at speed: the heading swings clockwise and the ship drifts
  // to the outside of the turn, staying near a circle.
  Hold({kThrust, kSteerRight});
  Run(200);
  const double turned = AngleDifference(heading, human->direction, 0);
  EXPECT_GT(std::fabs(turned), 30);
  const double moved = GetDistance(startx, starty, human->x, human->y);
  EXPECT_GT(moved, expectedDistance);
  EXPECT_LT(moved, expectedDistance + 200 * human->topspeed);
  EXPECT_NE(human->drift, 0);
}

}  // namespace
