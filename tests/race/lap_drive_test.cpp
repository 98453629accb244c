// The player's ship on a stock track, flown with the keys by a small
// scripted driver: a whole lap along the racing line, and a run into a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/geometry.h"
#include "shell/globals.h"
#include "tests/race/stock_race.h"
#include "track/track.h"

namespace {

class LapDriveTest : public StockRaceTest {
protected:
  void SetUp() override { StartRace(true); }

  // Steers for a point `lookahead` waypoints beyond the nearest one of
  // racing line 0, thrusting, lifting off in sharp turns.
  void DriveOneStep(const TCar& car, int lookahead) {
    const TWayPointList& line = world_.track->l_waypoints[0];
    const TWayPointPtr near =
        TTrack::GetNearestWaypoint(static_cast<int>(car.x), static_cast<int>(car.y), line);
    const TWayPointPtr aim = TTrack::GetWayPoint(near->id + lookahead, line);
    const double turn = AngleDifference(car.direction, GetAngle(car.x, car.y, aim->x, aim->y), 0);
    const bool sharp = std::fabs(turn) > 25 && car.speed > 3;
    if (turn > 2) {
      Hold(sharp ? std::initializer_list<int>{kSteerRight} : std::initializer_list<int>{kSteerRight, kThrust});
    } else if (turn < -2) {
      Hold(sharp ? std::initializer_list<int>{kSteerLeft} : std::initializer_list<int>{kSteerLeft, kThrust});
    } else {
      Hold({kThrust});
    }
  }
};

TEST_F(LapDriveTest, PlayerCompletesALapThroughEveryCheckpointInOrder) {
  // Alone on the track: without their pilots the others would stand on the
  // grid, right in the way at the end of the lap.
  const TCarPtr human = world_.HumanShip();
  ASSERT_EQ(human->position, 1);
  world_.cars = {human};
  const int lines = static_cast<int>(world_.track->l_waylines.size());
  ASSERT_GE(lines, 3);

  std::vector<int> passed;
  int lapStart = 0, lapEnd = 0;
  for (int update = 0; update < 6000 && human->lapscomplete < 1; ++update) {
    DriveOneStep(*human, 3);
    const int before = human->lastwayline;
    Run(1);
    if (human->lastwayline != before) passed.push_back(human->lastwayline);
    if (human->lapscomplete == 0 && lapStart == 0) lapStart = world_.clock;
    if (human->lapscomplete == 1) lapEnd = world_.clock;
  }
  ASSERT_EQ(human->lapscomplete, 1) << "stuck at " << human->x << "," << human->y;
  std::vector<int> expected;
  for (int id = 1; id <= lines; ++id) expected.push_back(id);
  expected.push_back(1);
  EXPECT_EQ(passed, expected);
  // Timed where the ship crossed the line, within the updates that saw it.
  EXPECT_GT(human->lastlaptime, lapEnd - lapStart - g_UpdateStep);
  EXPECT_LT(human->lastlaptime, lapEnd - lapStart + g_UpdateStep);
  EXPECT_GT(human->lastlaptime, 10000);
  EXPECT_EQ(human->l_laptimes, std::vector<std::string>{std::to_string(human->lastlaptime)});
  EXPECT_EQ(human->bestlaptime, human->lastlaptime);
  // The stock database holds no record for the track yet.
  EXPECT_EQ(world_.laprecord, human->lastlaptime);
  EXPECT_EQ(world_.lapholder, human->name);
  EXPECT_EQ(human->racefinishtime, 0);
  EXPECT_LT(human->damage, 100);
}

TEST_F(LapDriveTest, PlayerSteeringIntoTheWallBouncesOffAndIsHurt) {
  const TCarPtr human = world_.HumanShip();
  ASSERT_EQ(human->position, 1);
  ASSERT_EQ(human->direction, 0);  // the start straight runs along +x
  // Pick up speed, then turn left into the wall along the road's upper edge.
  Hold({kThrust});
  Run(40);
  Hold({kThrust, kSteerLeft});
  double wallHit = -1;
  float speedAtHit = 0;
  for (int update = 0; update < 300 && wallHit < 0; ++update) {
    const float speed = human->speed;
    Run(1);
    if (human->lastwallcollision == world_.clock) {
      wallHit = human->y;
      speedAtHit = speed;
    }
  }
  ASSERT_GE(wallHit, 0) << "never reached the wall";
  EXPECT_GT(speedAtHit, 1);
  EXPECT_EQ(human->speed, 0);
  EXPECT_GT(human->damage, 0);
  EXPECT_GT(human->shieldalpha, 0.9f);  // the hit flash, fading from 1
  // Thrown back off the upper wall (downwards, y growing) at 6 a step.
  EXPECT_GT(human->yvel, 0);
  EXPECT_NEAR(std::hypot(human->xvel, human->yvel), 6, 1e-9);
  Hold({});
  Run(10);
  EXPECT_GT(human->y, wallHit + 5);
  EXPECT_EQ(human->terrain, 1);
}

}  // namespace
