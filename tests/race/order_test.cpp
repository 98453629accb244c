// The race, finish and points orders and the merge sort that applies them.
#include <gtest/gtest.h>

#include <vector>

#include "tests/race/race_fixture.h"

namespace {

class OrderTest : public RaceTest {
protected:
  void SetUp() override {
    RaceTest::SetUp();
    for (int i = 1; i <= 3; ++i) {
      auto line = std::make_shared<TWayLine>();
      line->id = i;
      track_->l_waylines.push_back(line);
    }
    // Racing line 0 runs along y = 100 through x = 100, 200, ..., 500.
    for (int i = 1; i <= 5; ++i) {
      auto point = std::make_shared<TWayPoint>();
      point->id = i;
      point->x = 100 * i;
      point->y = 100;
      track_->l_waypoints[0].push_back(point);
    }
  }

  std::vector<int> SortedIds(int mode) {
    world_.Sort(static_cast<TShipOrder>(mode));
    std::vector<int> ids;
    for (const auto& car : world_.cars) ids.push_back(car->id);
    return ids;
  }
};

struct RaceCase {
  const char* what;
  int selfLaps, otherLaps;
  double otherDamage;
  int selfLine, otherLine;  // last checkpoint line passed
  double selfX, otherX;
  int expected;
};

TEST_F(OrderTest, RaceOrderRulesInTurn) {
  const RaceCase cases[] = {
      {"other not yet over line 1", -1, -1, 0, 0, 0, 100, 400, -1},
      {"other destroyed, even a lap ahead", 0, 5, 100, 1, 1, 100, 400, -1},
      {"other a lap ahead", 1, 2, 0, 1, 1, 400, 100, 1},
      {"other a lap behind", 2, 1, 0, 1, 1, 100, 400, -1},
      {"other past a later checkpoint", 1, 1, 0, 2, 3, 400, 100, 1},
      {"other past an earlier checkpoint", 1, 1, 0, 2, 1, 100, 400, -1},
      {"other nearer a later waypoint", 1, 1, 0, 2, 2, 210, 390, 1},
      {"other nearer an earlier waypoint", 1, 1, 0, 2, 2, 390, 210, -1},
      {"other at waypoint 1 ends its lap", 1, 1, 0, 2, 2, 390, 110, 1},
      {"self at waypoint 1 ends its lap", 1, 1, 0, 2, 2, 110, 390, -1},
      {"same waypoint, self nearer the next", 1, 1, 0, 1, 1, 235, 220, -1},
      {"same waypoint, other nearer the next", 1, 1, 0, 1, 1, 220, 235, 1},
      {"same waypoint, equally near", 1, 1, 0, 1, 1, 230, 230, 1},
  };
  const TCarPtr self = AddCar(1, 0);
  const TCarPtr other = AddCar(2, 0);
  for (const RaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    self->lapscomplete = c.selfLaps;
    other->lapscomplete = c.otherLaps;
    other->damage = c.otherDamage;
    self->lastwayline = c.selfLine;
    other->lastwayline = c.otherLine;
    self->x = c.selfX;
    other->x = c.otherX;
    self->y = other->y = 110;
    EXPECT_EQ(self->Compare(*other, TShipOrder::kRace), c.expected);
  }
}

// A destroyed ship loses only where it stands on the right of a merge step;
// on the left it keeps its place by laps.
TEST_F(OrderTest, DestroyedShipDependsOnItsSideInTheMerge) {
  struct Case {
    bool destroyedFirst;
    std::vector<int> expected;
  };
  for (const Case& c : {Case{true, {1, 2}}, Case{false, {2, 1}}}) {
    world_.cars.clear();
    TCarPtr wreck, runner;
    if (c.destroyedFirst) {
      wreck = AddCar(1, 0);
      runner = AddCar(2, 0);
    } else {
      runner = AddCar(2, 0);
      wreck = AddCar(1, 0);
    }
    wreck->damage = 100;
    wreck->lapscomplete = 2;
    runner->lapscomplete = 1;
    wreck->lastwayline = runner->lastwayline = 1;
    EXPECT_EQ(SortedIds(2), c.expected) << c.destroyedFirst;
  }
}

TEST_F(OrderTest, RacePositionsLeaderFirst) {
  const int laps[] = {0, 2, 1, 2, -1};
  for (int i = 0; i < 5; ++i) {
    const TCarPtr car = AddCar(i + 1, 0, 150 + 50 * i, 110);
    car->lapscomplete = laps[i];
    car->lastwayline = 1;
  }
  TCar::UpdatePositionsAll(world_);
  // Ships 2 and 4 are level on laps: ship 4 is further along (x 300 vs 200).
  EXPECT_EQ(SortedIds(2), (std::vector<int>{4, 2, 3, 1, 5}));
  EXPECT_EQ(world_.ShipAt(1)->id, 4);
  EXPECT_EQ(world_.ShipAt(5)->id, 5);
}

// Equal finish times go to whoever crossed the line first; ships without a
// time go by their last position, then by the number drawn for the race.
TEST_F(OrderTest, FinishOrderTimesThenPositionsTiesByCrossing) {
  struct Ship {
    int finish, position;
    double crossing;
    int randno;
  };
  const Ship ships[] = {{0, 1, 0, 500},        {95000, 2, 195000.5, 10}, {90000, 3, 190000.9, 10},
                        {95000, 4, 195000.2, 900}, {0, 5, 0, 10},        {0, 0, 0, 1},
                        {0, 5, 0, 900}};
  for (int i = 0; i < 7; ++i) {
    const TCarPtr car = AddCar(i + 1, 0);
    car->racefinishtime = ships[i].finish;
    car->position = ships[i].position;
    car->finishcrossing = ships[i].crossing;
    car->randno = ships[i].randno;
  }
  EXPECT_EQ(SortedIds(1), (std::vector<int>{3, 4, 2, 6, 1, 7, 5}));
}

TEST_F(OrderTest, PointsOrderKeepsTiesInPlace) {
  const int points[] = {10, 20, 10, 30, 10};
  for (int i = 0; i < 5; ++i) AddCar(i + 1, 0)->pts = points[i];
  EXPECT_EQ(SortedIds(3), (std::vector<int>{4, 2, 1, 3, 5}));
  EXPECT_EQ(SortedIds(3), (std::vector<int>{4, 2, 1, 3, 5}));
}

}  // namespace
