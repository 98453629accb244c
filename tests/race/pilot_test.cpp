// The computer pilot: speed limits, catch-up, pit decisions, aiming, the
// feelers and a lap of a ship left to the pilot.
#include <gtest/gtest.h>

#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "tests/race/race_fixture.h"
#include "track/track.h"

namespace {

class PilotTest : public RaceTest {
protected:
  void SetUp() override {
    RaceTest::SetUp();
    g_ShipTuning.comspeed_easy = 1000;
    g_ShipTuning.comspeed_normal = 1000;
    g_ShipTuning.comspeed_hard = 1000;
  }

  static void Feelers(TCar& car) {
    car.coll_fleft = TCollCircle::Create(24, -25, 14);
    car.coll_fright = TCollCircle::Create(24, 25, 14);
    car.coll_left = TCollCircle::Create(14, -90, 12);
    car.coll_right = TCollCircle::Create(14, 90, 12);
  }

  static void AddLine(TWayPointList& line, std::initializer_list<std::pair<int, int>> points) {
    int id = 1;
    for (const auto& [x, y] : points) line.push_back(std::make_shared<TWayPoint>(TWayPoint{id++, x, y}));
  }

  void AddWayLines(int count) {
    for (int i = 1; i <= count; ++i) track_->l_waylines.push_back(std::make_shared<TWayLine>(TWayLine{i, 0, 0, 0, 0}));
  }
};

TEST_F(PilotTest, BendSpeedLimitByDifficulty) {
  auto car = AddCar(2, 0);
  struct Case {
    int difficulty;
    double dir2wp, expected;
  };
  // Bends only: within 5 degrees of the target every level goes flat out.
  const Case cases[] = {
      {1, 45, 0.955}, {2, 45, 0.955}, {2, -45, 0.955}, {3, 45, 0.955}, {1, 4.9, 1},
      {2, -4.9, 1},   {3, 4.9, 1},    {2, 5, 0.995},   {7, 45, 0.42},  // unknown: the previous limit stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " dir2wp " << c.dir2wp);
    world_.difficulty = c.difficulty;
    car->dir2wp = c.dir2wp;
    EXPECT_NEAR(car->DifficultySpeedLimit(0.42), c.expected, 1e-9);
  }
}

TEST_F(PilotTest, CatchUpEasesOffAheadOfTheHumanAndChasesBehind) {
  auto human = AddCar(1, 1);
  auto car = AddCar(2, 0);
  AddWayLines(8);
  struct Case {
    int humanLaps, humanLine, laps, line;
    double limit, expected;
  };
  const Case cases[] = {
      {0, 2, 0, 4, 1.0, 0.996},   // two checkpoints ahead on a straight
      {0, 2, 0, 4, 0.5, 0.975},   // in a sharp bend the floor lifts the limit
      {0, 2, 1, 2, 1.0, 0.984},   // a lap ahead: 8 checkpoints
      {0, 2, 0, 3, 0.5, 0.5},     // one checkpoint ahead: left alone
      {0, 1, 0, 5, 0.5, 0.5},     // the human has not passed its first checkpoint yet
      {1, 2, 0, 6, 0.7, 1.0},     // two checkpoints behind: no bend limit
      {1, 2, 1, 1, 0.7, 0.7},     // one checkpoint behind: left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.laps << "/" << c.line << " vs " << c.humanLaps << "/" << c.humanLine);
    human->lapscomplete = c.humanLaps;
    human->lastwayline = c.humanLine;
    car->lapscomplete = c.laps;
    car->lastwayline = c.line;
    EXPECT_NEAR(car->CatchUpLimit(c.limit), c.expected, 1e-9);
  }
  // Once its race is over the human holds nobody back any more.
  world_.totallaps = 5;
  car->lapscomplete = 5;
  car->lastwayline = 2;
  human->lapscomplete = 4;
  human->lastwayline = 2;
  ASSERT_LT(car->CatchUpLimit(1.0), 1.0) << "still racing";
  human->AddDamage(100, 1);
  EXPECT_EQ(car->CatchUpLimit(1.0), 1.0) << "wrecked or eliminated";
  human->damage = 0;
  human->lapscomplete = 5;
  human->lastwayline = 1;
  car->lapscomplete = 6;
  EXPECT_EQ(car->CatchUpLimit(1.0), 1.0) << "finished, its pilot flying on";
}

TEST_F(PilotTest, PitDecisionByDamageLapsAndRaceType) {
  auto car = AddCar(2, 0);
  world_.totallaps = 5;
  struct Case {
    int raceType;
    double damage;
    int lapscomplete;
    bool wants;
  };
  const Case cases[] = {
      {1, 40, 0, true},  {1, 40, 2, false}, {1, 30, 0, false}, {1, 51, 2, true},  {1, 76, 3, true},
      {1, 76, 4, false}, {2, 40, 0, true},  {3, 90, 0, false}, {4, 90, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.raceType << " damage " << c.damage << " laps " << c.lapscomplete);
    world_.type = c.raceType;
    car->damage = c.damage;
    car->lapscomplete = c.lapscomplete;
    EXPECT_EQ(car->WantsPits(), c.wants);
  }
}

// A damaged ship passing the pit entry heads into the lane, follows it and
// rejoins its racing line at the nearest point when the lane ends.
TEST_F(PilotTest, DamagedShipTakesThePitLineAndRejoins) {
  world_.totallaps = 5;
  AddLine(track_->l_waypoints[0], {{2000, 1000}, {3000, 1000}, {3000, 2000}});
  AddLine(track_->l_pitwaypoints, {{1050, 1000}, {1300, 1000}});
  auto car = AddCar(2, 0, 1000, 1000);
  car->damage = 40;
  car->lapscomplete = 0;
  car->Update();
  EXPECT_EQ(car->pitting, 1);
  ASSERT_TRUE(car->nextwp);
  EXPECT_EQ(car->nextwp->x, 1300) << "the pit entry is reached at once: on to the next pit point";

  car->x = 1290;  // at the last pit point: the lane is done
  car->Update();
  EXPECT_EQ(car->pitting, 0);
  ASSERT_TRUE(car->nextwp);
  EXPECT_EQ(car->nextwp->x, 2000) << "rejoins at the nearest racing-line point";

  // With three laps to go the same damage does not send it in.
  auto other = AddCar(3, 0, 1000, 1000);
  other->damage = 40;
  other->lapscomplete = 2;
  other->Update();
  EXPECT_EQ(other->pitting, 0);
}

TEST_F(PilotTest, AimsAtTheShipAheadAndTheLeaderAtTheLast) {
  for (int id = 1; id <= 4; ++id) AddCar(id, id == 1 ? 1 : 0, 1000 + 100 * id, 1000);
  auto& cars = world_.cars;
  EXPECT_EQ(cars[0]->WeaponTarget(), cars[3]) << "the leader aims at position 4";
  EXPECT_EQ(cars[2]->WeaponTarget(), cars[1]);
  cars[1]->damage = 100;
  EXPECT_EQ(cars[2]->WeaponTarget(), nullptr) << "a wreck is no target";
  cars[3]->x = 1000 + 100 + 600;
  EXPECT_EQ(cars[0]->WeaponTarget(), nullptr) << "600 away is too far";

  // Mines, boost, shield and bomb need no target; plasma does.
  auto& leader = *cars[0];
  leader.speed = 5;
  leader.dir2wp = 0.5;
  for (const int weapon : {5, 7, 9, 10}) {
    leader.weapon = weapon;
    EXPECT_TRUE(leader.WantsToFire()) << weapon;
  }
  leader.weapon = 1;
  EXPECT_FALSE(leader.WantsToFire());
  leader.speed = 4;  // not above half of topspeed_standard 9
  leader.weapon = 5;
  EXPECT_FALSE(leader.WantsToFire());
}

TEST_F(PilotTest, FeelersSayWhichSideIsClear) {
  auto car = AddCar(2, 0, 1000, 1000);
  Feelers(*car);
  car->speed = 2;  // front feelers 72 ahead, radius 44
  struct Case {
    std::vector<std::pair<double, double>> others;
    int pitting, expected;
  };
  const Case cases[] = {
      {{}, 0, 3},
      {{{1065, 970}}, 0, 2},               // ahead on the left: steer right
      {{{1065, 1030}}, 0, 1},              // ahead on the right: steer left
      {{{1065, 970}, {1065, 1030}}, 0, 2}, // both blocked: right
      {{{1000, 1038}}, 0, 1},              // beside on the right
      {{{1065, 970}}, 1, 3},               // pitting ignores the others
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    world_.cars.resize(1);
    int id = 3;
    for (const auto& [x, y] : c.others) AddCar(id++, 0, x, y);
    car->pitting = c.pitting;
    EXPECT_EQ(car->CheckRoadClear(), c.expected);
  }
  world_.cars.resize(1);
  auto wreck = AddCar(3, 0, 1065, 970);
  wreck->damage = 100;
  EXPECT_EQ(car->CheckRoadClear(), 3) << "wrecks are not avoided";
}

// From rest, with a target hard to the left, the pilot's ship turns exactly
// as far as a player's holding the left key.
TEST_F(PilotTest, TurnsNoFasterThanThePlayersKeys) {
  world_.difficulty = 2;
  AddLine(track_->l_waypoints[0], {{1500, 0}, {1500, -1000}});
  const TCarPtr pilot = AddCar(2, 0, 1500, 1000);
  const TCarPtr player = AddCar(1, 1, 1500, 3000);
  Feelers(*pilot);
  TShipControls left;
  left.left = true;
  pilot->Update();
  player->Update(left);
  EXPECT_LT(pilot->direction, 360);
  EXPECT_GT(pilot->direction, 300) << "turned left";
  EXPECT_FLOAT_EQ(pilot->direction, player->direction);
}

// Backing off a wall the pilot reverses, its nose swinging towards the
// target, then races on forwards.
TEST_F(PilotTest, BacksOffAWallInReverseThenDrivesOn) {
  world_.difficulty = 2;
  AddLine(track_->l_waypoints[0], {{1500, 0}, {1500, -1000}});
  const TCarPtr car = AddCar(2, 0, 1500, 1000);
  Feelers(*car);
  car->backoffuntil = world_.clock + 600;
  const double startX = car->x;
  while (world_.clock < car->backoffuntil) {
    car->Update();
    EXPECT_EQ(car->gassing, -1);
    world_.clock += 16;
  }
  EXPECT_LT(car->speed, 0) << "reversing";
  EXPECT_LT(car->x, startX) << "backed away along its old heading";
  EXPECT_GT(car->direction, 180) << "nose swung left, towards the target";
  EXPECT_LT(car->direction, 359);
  car->Update();
  EXPECT_EQ(car->gassing, 1);
}

// A ship left to the pilot steers round a square line lap after lap, at
// speed: slowing for each corner, not crawling.
TEST_F(PilotTest, FliesItsLineRoundASquare) {
  world_.difficulty = 2;
  AddLine(track_->l_waypoints[0], {{1500, 1000}, {2500, 1000}, {2500, 2000}, {1500, 2000}});
  auto car = AddCar(2, 0, 1500, 1000);
  Feelers(*car);
  std::vector<int> visited;
  double speeds = 0;
  int steps = 0;
  for (; steps < 60 * 60 && visited.size() < 9; ++steps) {
    car->Update();
    speeds += car->speed;
    if (car->nextwp && (visited.empty() || visited.back() != car->nextwp->id)) visited.push_back(car->nextwp->id);
  }
  const std::vector<int> expected = {2, 3, 4, 1, 2, 3, 4, 1, 2};
  EXPECT_EQ(visited, expected);
  EXPECT_GT(speeds / steps, 3) << "mean speed, from rest; the ship's top speed is 10";
  EXPECT_GT(car->speed, 2);
}

}  // namespace
