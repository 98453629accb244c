// The player's ship flown round a stock track for a few hundred updates with
// the real tuning constants, ship table and track.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry.h"
#include "platform/input.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "tests/support/input_events.h"
#include "tests/support/seeded_random.h"
#include "tests/support/temp_dir.h"
#include "track/track.h"

namespace {

class DriveTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(InstallStartingDatabase(temp_.Path() + "QB.db"));
    ASSERT_EQ(g_Database.Open(temp_.Path() + "QB.db", 1), 0);
    savedTuning_ = g_ShipTuning;
    LoadShipTuning();
    g_UpdatesPerSecond = 60;
    g_GameSpeed = 60;
    g_GameClock = 100000;
    g_RaceType = 1;
    g_Difficulty = 1;
    l_Cars.reset();
    for (int i = 1; i <= 12; ++i) TCar::Create(0, i);
    TCar::SetHumanRacer(1);
    TCar::ResetCarsAll(1);
    // Ship 1 came last in the previous race, so it starts at the back of the grid.
    for (const auto& car : *l_Cars) car->racefinishtime = 1000 * (13 - car->id);
    g_CurrentTrack = TTrack::Create();
    g_CurrentTrack->mode = 2;
    ASSERT_TRUE(g_CurrentTrack->LoadTrack("Lazcon", 0));
    g_CurrentTrack->racestatus = 1;
    events_.ReleaseAllKeys();
  }
  void TearDown() override {
    events_.ReleaseAllKeys();
    l_Cars.reset();
    g_CurrentTrack.reset();
    g_Database.Close();
    g_ShipTuning = savedTuning_;
    g_Difficulty = 1;
    g_RaceType = 0;
  }
  void Hold(std::initializer_list<int> keys) {
    events_.ReleaseAllKeys();
    for (const int vk : keys) events_.Key(vk, true);
    plat::PollSystem();
  }
  void Run(int updates) {
    for (int i = 0; i < updates; ++i) {
      g_GameClock += g_UpdateStep;
      TCar::UpdateAll();
    }
  }

  testsupport::TempDir temp_;
  testsupport::SeededRandom seeded_;
  testsupport::InputEvents events_;
  TShipTuning savedTuning_;
};

TEST_F(DriveTest, ThrustDownTheGridThenTurnRight) {
  const TCarPtr human = TCar::SelectHumanCar();
  ASSERT_EQ(human->id, 1);
  ASSERT_EQ(human->position, 12);
  // Every ship stands on the road, each on its own slot.
  for (const auto& car : *l_Cars) {
    EXPECT_EQ(car->GetTerrain(1, static_cast<float>(car->x), static_cast<float>(car->y)), 1) << car->id;
    for (const auto& other : *l_Cars) {
      if (other != car) {
        EXPECT_GT(GetDistance(car->x, car->y, other->x, other->y), 30);
      }
    }
  }
  const double startx = human->x, starty = human->y;
  const double heading = human->direction;
  const TCarPtr leader = TCar::GetCarByPosition(1);
  const double leaderx = leader->x, leadery = leader->y;

  // Full throttle in a straight line along the grid: v(n+1) = (v(n) + a - 0.01) f
  // from rest gives v(n) = f (a - 0.01) (1 - f^n) / (1 - f).
  Hold({38});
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
  // Without their pilots the others wait on the grid.
  EXPECT_EQ(leader->x, leaderx);
  EXPECT_EQ(leader->y, leadery);

  // Turning right at speed: the heading swings clockwise and the ship drifts
  // to the outside of the turn, staying near a circle.
  Hold({38, 39});
  Run(200);
  const double turned = AngleDifference(heading, human->direction, 0);
  EXPECT_GT(std::fabs(turned), 30);
  const double moved = GetDistance(startx, starty, human->x, human->y);
  EXPECT_GT(moved, expectedDistance);
  EXPECT_LT(moved, expectedDistance + 200 * human->topspeed);
  EXPECT_NE(human->drift, 0);
}

}  // namespace
