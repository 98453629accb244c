// The race, finish and points orders and the merge sort that applies them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/race/race_fixture.h"

namespace {

class OrderTest : public RaceTest {
protected:
  void SetUp() override {
    RaceTest::SetUp();
    // Racing line 0 runs clockwise round the rectangle (100, 100) -
    // (500, 300): along the top, down the right side, back along the
    // bottom and up the left side. Checkpoint 1 (the start line) crosses
    // the top at x 150, 2 the right side at y 200, 3 the bottom at x 300.
    const int corners[][2] = {{100, 100}, {500, 100}, {500, 300}, {100, 300}};
    for (int i = 0; i < 4; ++i) {
      track_->l_waypoints[0].push_back(std::make_shared<TWayPoint>(TWayPoint{i + 1, corners[i][0], corners[i][1]}));
    }
    const int lines[][4] = {{150, 50, 150, 150}, {450, 200, 550, 200}, {300, 250, 300, 350}};
    for (int i = 0; i < 3; ++i) {
      track_->l_waylines.push_back(
          std::make_shared<TWayLine>(TWayLine{i + 1, lines[i][0], lines[i][1], lines[i][2], lines[i][3]}));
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
  double selfX, selfY, otherX, otherY;
  int expected;
};

TEST_F(OrderTest, RaceOrderRulesInTurn) {
  const RaceCase cases[] = {
      {"other not yet over line 1", -1, -1, 0, 0, 0, 100, 110, 400, 110, -1},
      {"other destroyed, even a lap ahead", 0, 5, 100, 1, 1, 200, 110, 400, 110, -1},
      {"other a lap ahead", 1, 2, 0, 1, 1, 400, 110, 200, 110, 1},
      {"other a lap behind", 2, 1, 0, 1, 1, 200, 110, 400, 110, -1},
      {"other past a later checkpoint", 1, 1, 0, 2, 3, 490, 250, 450, 300, 1},
      {"other past an earlier checkpoint", 1, 1, 0, 2, 1, 490, 250, 450, 110, -1},
      {"other further along the top", 1, 1, 0, 1, 1, 200, 110, 400, 90, 1},
      {"other further back along the top", 1, 1, 0, 1, 1, 400, 90, 200, 110, -1},
      {"other round the corner", 1, 1, 0, 1, 1, 460, 100, 490, 180, 1},
      // After the last checkpoint the stretch runs on up the left side to
      // the start line: a ship there is near the end of its lap.
      {"other near the line at the end of its lap", 1, 1, 0, 3, 3, 200, 300, 120, 110, 1},
      {"self near the line at the end of its lap", 1, 1, 0, 3, 3, 120, 110, 200, 300, -1},
      {"other beside self, a little ahead", 1, 1, 0, 1, 1, 300, 90, 301, 120, 1},
      {"dead heat keeps the order", 1, 1, 0, 1, 1, 300, 90, 300, 120, -1},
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
    self->y = c.selfY;
    other->x = c.otherX;
    other->y = c.otherY;
    EXPECT_EQ(self->Compare(*other, TShipOrder::kRace), c.expected);
  }
}

// The lap map behind the order: distance along the line from each
// checkpoint, and only over the stretch to the next checkpoint, so a ship
// is never measured on another part of the lap.
TEST_F(OrderTest, LapMapMeasuresAlongTheStretchFromTheCheckpoint) {
  const TLapMap& map = track_->LapMap();
  EXPECT_DOUBLE_EQ(map.Length(), 1200);
  struct Case {
    int checkpoint;
    double x, y, along, fromStart;
  };
  const Case cases[] = {
      {1, 150, 100, 0, 0},      {1, 400, 130, 250, 250}, {1, 500, 150, 400, 400},
      {2, 500, 250, 50, 500},   {3, 100, 200, 300, 1050}, {3, 140, 100, 440, 1190},
      {0, 140, 100, 440, 1190},  // not yet over the start line: the last stretch
      {1, 400, 290, 450, 450},   // the bottom is not in the stretch: its far end
      {3, 300, 60, 450, 1200},   // nor the top beyond the start line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.checkpoint << " at " << c.x << "," << c.y);
    EXPECT_NEAR(map.Along(c.checkpoint, c.x, c.y), c.along, 1e-6);
    EXPECT_NEAR(map.FromStart(c.checkpoint, c.x, c.y), c.fromStart, 1e-6);
  }
  // Moving a point is noticed.
  track_->l_waypoints[0][1]->x = 700;
  EXPECT_NEAR(track_->LapMap().Length(), 1000 + 200 * std::sqrt(2.0) + 200, 1e-6);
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
