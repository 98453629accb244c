#include "app/fixed_step.h"

#include <gtest/gtest.h>

#include <vector>

#include <signal.h>

#include "platform/clock.h"
#include "platform/quit_signal.h"
#include "shell/globals.h"
#include "tests/support/fake_clock.h"

namespace {

// The game clock under the test's control.
class FakeClockFixture : public ::testing::Test {
protected:
  void SetUp() override { g_Accumulator = 0; }

  void UseUpdatesPerSecond(int ups) {
    g_UpdatesPerSecond = ups;
    g_UpdateStep = 1000 / ups;
  }

  // Updates run in the first second when each frame takes frameMs (a
  // divisor of 1000, so that one iteration sees the clock at 1000).
  int UpdatesInOneSecond(int frameMs) {
    clock_.Set(0);
    int updates = 0;
    RunFixedStepLoop(
        [&] {
          if (plat::Millisecs() > 1000) return 1;
          ++updates;
          return 0;
        },
        [&](float) { clock_.Advance(frameMs); });
    return updates;
  }

  testsupport::FakeClock clock_;
};

}  // namespace

TEST_F(FakeClockFixture, UpdatesPerSecondDoNotDependOnFrameRate) {
  struct Case {
    int ups, frameMs, updates;
  };
  // 1000 / 120 truncates to an 8 ms step, so 120 asks for 125 updates a second.
  for (const Case& c : {Case{60, 1, 62}, Case{60, 50, 62}, Case{120, 1, 125}, Case{120, 40, 125}, Case{10, 8, 10}}) {
    UseUpdatesPerSecond(c.ups);
    g_Accumulator = 0;
    EXPECT_EQ(UpdatesInOneSecond(c.frameMs), c.updates) << c.ups << " ups, frames of " << c.frameMs << " ms";
  }
}

TEST_F(FakeClockFixture, TweenIsTheLeftoverFraction) {
  UseUpdatesPerSecond(60);  // 16 ms steps
  clock_.Set(1000);
  std::vector<float> tweens;
  int updates = 0;
  RunFixedStepLoop([&] { return ++updates > 3 ? 1 : 0; },
                   [&](float tween) {
                     tweens.push_back(tween);
                     clock_.Advance(20);
                   });
  // Accumulator after each frame: 0, 20-16=4, 4+20-16=8, 8+20-16=12.
  EXPECT_EQ(tweens, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
}

TEST_F(FakeClockFixture, PendingStepsSurviveIntoTheNextRun) {
  UseUpdatesPerSecond(60);
  clock_.Set(5000);
  int frames = 0;
  // The first frame takes 40 ms: two and a half steps are pending when the
  // first update quits.
  RunFixedStepLoop([] { return 1; }, [&](float) { clock_.Advance(40); ++frames; });
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(g_Accumulator, 40);

  // Time spent outside the loop does not count; the pending steps run first.
  clock_.Advance(10000);
  int updates = 0;
  std::vector<float> tweens;
  RunFixedStepLoop([&] { return ++updates > 2 ? 1 : 0; },
                   [&](float tween) {
                     tweens.push_back(tween);
                     clock_.Advance(16);
                   });
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(tweens, std::vector<float>{0.5f});
  EXPECT_EQ(g_Accumulator, 24);  // the quitting update leaves its step pending
}

// After a stall (the process stopped for 10 s) one iteration runs a few
// updates, not the 600 it missed; the rest of the time is dropped and the
// loop goes on at its pace.
TEST_F(FakeClockFixture, AStallRunsAFewUpdatesAndDropsTheRest) {
  UseUpdatesPerSecond(60);
  clock_.Set(0);
  std::vector<int> perFrame{0};
  int frames = 0;
  RunFixedStepLoop(
      [&] {
        ++perFrame.back();
        return frames == 6 ? 1 : 0;
      },
      [&](float) {
        perFrame.push_back(0);
        clock_.Advance(++frames == 2 ? 10000 : 16);
      });
  EXPECT_EQ(perFrame, (std::vector<int>{0, 1, kMaxCatchUpUpdates, 1, 1, 1, 1}));
}

// A quit signal ends the race loop at its next iteration: no more updates
// and no frame after the one it came in.
TEST_F(FakeClockFixture, QuitSignalEndsTheLoopAtTheNextIteration) {
  plat::InstallQuitSignals();
  UseUpdatesPerSecond(60);
  clock_.Set(0);
  int updates = 0, frames = 0;
  RunFixedStepLoop(
      [&] {
        ++updates;
        return 0;
      },
      [&](float) {
        if (++frames == 3) raise(SIGTERM);
        clock_.Advance(16);
      });
  const int noted = plat::QuitSignal();
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
  plat::ResetQuitSignal();
  EXPECT_EQ(noted, SIGTERM);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(updates, 2) << "the first iteration has no time to update yet";
}
