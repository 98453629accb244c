// The roster: creation from the ship table, stats by difficulty, resets,
// lookups and the starting grid.
#include <gtest/gtest.h>

#include "progress/ship_stats.h"
#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "shell/globals.h"
#include "tests/race/race_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class RosterTest : public RaceTest {
protected:
  void SetUp() override {
    RaceTest::SetUp();
    ASSERT_TRUE(InstallStartingDatabase(temp_.Path() + "QB.db"));
    ASSERT_EQ(g_Database.Open(temp_.Path() + "QB.db", 1), 0);
  }
  void TearDown() override {
    g_Database.Close();
    RaceTest::TearDown();
  }
  void CreateTwelve() {
    for (int i = 1; i <= 12; ++i) TCar::Create(world_, 0, i, ReadShipStats(i));
  }
  testsupport::TempDir temp_;
};

TEST_F(RosterTest, TwelveShipsStandInTwoRowsBeforeAnyGrid) {
  CreateTwelve();
  ASSERT_EQ(world_.cars.size(), 12u);
  // In roster order, zigzagging: the first at (10, 660), the next at (50, 600).
  const TCar& first = *world_.cars.front();
  const double other = 600;
  EXPECT_EQ(first.x, 10);
  EXPECT_EQ(first.y, 660);
  for (int i = 0; i < 12; ++i) {
    const TCar& car = *(world_.cars)[static_cast<size_t>(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(car.id, i + 1);
    EXPECT_EQ(car.position, i + 1);
    EXPECT_EQ(car.x, first.x + 40 * i);
    EXPECT_EQ(car.y, i % 2 == 0 ? first.y : other);
    EXPECT_FALSE(car.name.empty());
    EXPECT_EQ(car.colour.size(), 6u);
    EXPECT_EQ(car.lapscomplete, -1);
    EXPECT_EQ(car.lastqualifyinglap, -99);
    EXPECT_GE(car.randno, 1);
    EXPECT_LE(car.randno, 1000);
  }
  // Feelers come from Engine.ini, left at minus the angle.
  EXPECT_FLOAT_EQ(first.coll_fleft.angle, -first.coll_fright.angle);
  EXPECT_GT(first.coll_fright.angle, 0);
  EXPECT_FLOAT_EQ(first.coll_left.angle, -first.coll_right.angle);
}

TEST_F(RosterTest, StatsFollowDifficultyExactlyForTheHuman) {
  CreateTwelve();
  g_ShipTuning.topspeed_standard = 9;
  g_ShipTuning.shield_standard = 5;
  TCar::SetHumanRacer(world_, 6);  // the table gives ship 6 topspeed 5
  const TCarPtr human = world_.ShipById(6);
  const double shieldRating = SQLGetFloat("shield", "team", 6);
  struct Case {
    int difficulty;
    double topspeed;
    double shieldDivisor;
  };
  for (const Case c : {Case{1, (9 + 1.0) * 0.75, 1.5}, Case{2, (9 + 1.0) * 0.9, 2.5}, Case{3, 9 + 1.0, 3.5},
                       Case{7, 9 + 1.0, 1.0}}) {
    SCOPED_TRACE(c.difficulty);
    world_.difficulty = c.difficulty;
    TCar::ResetCarsAll(world_, 1);
    EXPECT_DOUBLE_EQ(human->topspeed, c.topspeed);
    EXPECT_DOUBLE_EQ(human->shield, (5 + shieldRating * 0.5) / c.shieldDivisor);
  }
}

TEST_F(RosterTest, HumanSelectionAndLookups) {
  EXPECT_EQ(world_.HumanShip(), nullptr);
  EXPECT_EQ(world_.ShipById(1), nullptr);
  CreateTwelve();
  EXPECT_EQ(world_.HumanShip()->id, 1);  // no human yet: ship 1
  TCar::SetHumanRacer(world_, 3);
  int humans = 0;
  for (const auto& car : world_.cars) humans += car->controller;
  EXPECT_EQ(humans, 1);
  EXPECT_EQ(world_.HumanShip()->id, 3);
  EXPECT_EQ(world_.ShipById(12)->id, 12);
  EXPECT_EQ(world_.ShipById(13), nullptr);
  EXPECT_EQ(world_.ShipAt(5)->id, 5);
  EXPECT_EQ(world_.ShipAt(13), nullptr);
}

TEST_F(RosterTest, ResetKeepsTheFinishTimeOnlyForATrackLoad) {
  CreateTwelve();
  TCar& car = *world_.cars.front();
  car.racefinishtime = 95000;
  car.damage = 100;
  car.lapscomplete = 3;
  car.pts = 8;
  car.x = 500;
  car.speed = 4;
  car.l_laptimes.push_back("30000");
  TCar::ResetCarsAll(world_, 0);
  EXPECT_EQ(car.racefinishtime, 95000);
  EXPECT_EQ(car.damage, 0);
  EXPECT_EQ(car.lapscomplete, -1);
  EXPECT_EQ(car.position, 0);
  EXPECT_EQ(car.speed, 0);
  EXPECT_TRUE(car.l_laptimes.empty());
  EXPECT_EQ(car.pts, 8);
  EXPECT_EQ(car.x, 500);
  TCar::ResetCarsAll(world_, 1);
  EXPECT_EQ(car.racefinishtime, 0);
  TCar::ResetPointsAll(world_);
  EXPECT_EQ(car.pts, 0);
  TCar::ClearAll(world_);
  EXPECT_TRUE(world_.cars.empty());
}

// Grid tiles hold positions 1-4, 5-8, 9-12 in the previous race's finish
// order; a rotated tile turns its slots.
TEST_F(RosterTest, GridPlacesShipsByFinishOrderOnRotatedTiles) {
  CreateTwelve();
  for (auto& car : world_.cars) car->racefinishtime = 1000 * (13 - car->id);  // ship 12 won
  for (int i = 1; i <= 3; ++i) {
    auto point = std::make_shared<TWayPoint>();
    point->id = i;
    point->x = 100 * i;
    point->y = 100;
    track_->l_waypoints[3].push_back(point);
  }
  Lay(racefixture::kGrid1, 5, 2, 90);
  Lay(racefixture::kGrid2, 4, 2, 0);
  Lay(racefixture::kGrid3, 3, 2, 270);
  TCar::ResetStartingPositions(world_);
  struct Slot {
    int position;
    double x, y;
    float direction;
  };
  const Slot slots[] = {
      {1, 5 * 256 + 175, 2 * 256 + 208, 90},  // (256 - 81, 208)
      {2, 5 * 256 + 79, 2 * 256 + 144, 90},   // (256 - 177, 144)
      {4, 5 * 256 + 79, 2 * 256 + 16, 90},
      {5, 4 * 256 + 208, 2 * 256 + 81, 0},
      {8, 4 * 256 + 16, 2 * 256 + 177, 0},
      {9, 3 * 256 + 81, 2 * 256 + 48, 270},  // three quarter turns of (208, 81)
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.position);
    const TCarPtr car = world_.ShipById(13 - s.position);
    EXPECT_EQ(car->position, s.position);
    EXPECT_DOUBLE_EQ(car->x, s.x);
    EXPECT_DOUBLE_EQ(car->y, s.y);
    EXPECT_FLOAT_EQ(car->direction, s.direction);
    EXPECT_EQ(car->racefinishtime, 0);
    EXPECT_EQ(car->myracingline, 3);  // the only line with two waypoints
  }
}

}  // namespace
