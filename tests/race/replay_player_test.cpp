// The replay's controls: speed, pause, the end of the recording and the
// ship the camera follows.
#include <gtest/gtest.h>

#include "race/car.h"
#include "race/replay_player.h"
#include "shell/globals.h"

namespace {

class ReplayPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedStep_ = g_UpdateStep;
    g_UpdateStep = 16;
    // Ships 1, 2, 5 and 12, 100 frames each; ship 5 is the player's.
    for (const int id : {1, 2, 5, 12}) {
      auto car = std::make_shared<TCar>();
      car->id = id;
      car->controller = id == 5 ? 1 : 0;
      car->l_ReplayFrames.resize(100);
      world_.Add(car);
    }
  }
  void TearDown() override {
    g_UpdateStep = savedStep_;
  }

  TRaceWorld world_;
  int savedStep_ = 0;
};

TEST_F(ReplayPlayerTest, SpeedsPauseAndTheEnd) {
  TReplayPlayer p(world_);
  EXPECT_EQ(p.Followed(), 5) << "starts on the player's ship";
  p.Advance(40);  // 2.5 updates at 1x
  EXPECT_EQ(p.Frame(), 2u);
  EXPECT_FLOAT_EQ(p.Tween(), 0.5f);
  p.Faster();
  EXPECT_EQ(p.Speed(), 2);
  p.Advance(40);  // 5 more
  EXPECT_EQ(p.Frame(), 7u);
  p.Faster();
  EXPECT_EQ(p.Speed(), 4);
  p.Advance(16);
  EXPECT_EQ(p.Frame(), 11u);
  p.TogglePause();
  EXPECT_EQ(p.Speed(), 0);
  p.Advance(500);
  EXPECT_EQ(p.Frame(), 11u) << "paused";
  p.Slower();
  EXPECT_EQ(p.Speed(), 2) << "a new speed plays again";
  p.Faster();
  p.Faster();
  EXPECT_EQ(p.Speed(), 1) << "round from 4x to 1x";
  for (int i = 0; i < 100; ++i) p.Advance(100);
  EXPECT_EQ(p.Frame(), 99u) << "stops on the last frame";
  EXPECT_FLOAT_EQ(p.Tween(), 0);
}

TEST_F(ReplayPlayerTest, FollowsEveryShipRoundTheRoster) {
  TReplayPlayer p(world_);
  const int forward[] = {12, 1, 2, 5};
  for (const int id : forward) {
    p.FollowNext(1);
    EXPECT_EQ(p.Followed(), id);
  }
  p.FollowNext(-1);
  EXPECT_EQ(p.Followed(), 2);
  p.FollowNext(-1);
  p.FollowNext(-1);
  EXPECT_EQ(p.Followed(), 12) << "back round past ship 1";
}

}  // namespace
