/*
 * Tests the on-screen message list and each message's fade. The fixture pins the global game clock
 * at 10000 and empties the global message list before and after each test, so start and finish
 * times come out as exact numbers. A message placed where another one is already showing waits
 * until that one finishes, plus 500 ms. Draw sets alfa from the clock and returns false once the
 * clock is past the finish time. DrawAll then drops that message from the list.
 */
#include <gtest/gtest.h>

#include "fx/screen_message.h"
#include "shell/globals.h"

namespace {

class ScreenMessageTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_GameClock = 10000;
    l_ScreenMessages.clear();
  }
  void TearDown() override { l_ScreenMessages.clear(); }
};

TEST_F(ScreenMessageTest, SameSpotQueuesOtherSpotShowsAtOnce) {
  TScreenMessage::Create(400, 300, "first", 1000, 1);
  TScreenMessage::Create(400, 300, "second", 2000, 1);
  TScreenMessage::Create(100, 100, "elsewhere", 1000, 1);
  TScreenMessage::DrawAll();
  ASSERT_EQ(l_ScreenMessages.size(), 3u);
  // The second message queues behind the first: it starts at the first's finish (10000 + 1000)
  // plus a 500 ms gap, giving 11500.
  EXPECT_EQ(l_ScreenMessages[1].starttime, 10000 + 1000 + 500);
  // A queued message keeps its own 2000 ms duration, counted from its delayed start, so it
  // finishes at 13500.
  EXPECT_EQ(l_ScreenMessages[1].finishtime, 11500 + 2000);
  // A message at another spot is not delayed by the two at 400,300.
  EXPECT_EQ(l_ScreenMessages[2].starttime, 10000);

  // After the first (and the one elsewhere) have gone, the second keeps its
  // slot and full duration.
  g_GameClock = 11200;
  // At 11200 the first and the "elsewhere" message (both finished at 11000) are dropped, and the
  // one not yet started stays.
  TScreenMessage::DrawAll();
  ASSERT_EQ(l_ScreenMessages.size(), 1u);
  EXPECT_EQ(l_ScreenMessages[0].message, "second");
  EXPECT_EQ(l_ScreenMessages[0].starttime, 11500);
  // One past the second message's finish at 13500.
  g_GameClock = 13501;
  TScreenMessage::DrawAll();
  EXPECT_TRUE(l_ScreenMessages.empty());
}

TEST_F(ScreenMessageTest, FadeInHoldFadeOut) {
  // 1500 ms: d = 15, fading over 375 ms at each end.
  const struct {
    int at;
    float alfa;
  } cases[] = {{0, 0.0f}, {150, 0.4f}, {374, 374.0f / 375}, {700, 374.0f / 375}, {1125, 374.0f / 375},
               {1200, 0.8f}, {1500, 0.0f}};
  TScreenMessage::Create(0, 0, "", 1500, 1);
  TScreenMessage& m = l_ScreenMessages.front();
  for (const auto& c : cases) {
    g_GameClock = 10000 + c.at;
    ASSERT_TRUE(m.Draw());
    EXPECT_NEAR(m.alfa, c.alfa, 1e-5) << "at " << c.at;
  }
  // One past the finish at 11500, so Draw returns false.
  g_GameClock = 11501;
  EXPECT_FALSE(m.Draw());
}

TEST_F(ScreenMessageTest, ShortMessageUsesUnitStep) {
  // Below 100 ms the step d is 1, so the fade-in takes 25 ms.
  TScreenMessage::Create(0, 0, "", 60, 1);
  TScreenMessage& m = l_ScreenMessages.front();
  g_GameClock = 10010;
  m.Draw();
  EXPECT_NEAR(m.alfa, 0.4f, 1e-5);
  g_GameClock = 10050;
  m.Draw();
  // At 10050, 10 ms are left of the 60, and 10 / 25 gives the same 0.4 on the fade-out.
  EXPECT_NEAR(m.alfa, 0.4f, 1e-5);
}

TEST_F(ScreenMessageTest, ClearAllEmptiesTheList) {
  TScreenMessage::Create(0, 0, "a", 100, 1);
  TScreenMessage::ClearAll();
  EXPECT_TRUE(l_ScreenMessages.empty());
}

}  // namespace
