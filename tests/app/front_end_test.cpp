/*
 * Tests the credits ticker and the F5 screenshot key against a fake clock, a headless window and
 * injected input. The ticker test moves the game clock in 500 ms steps and records every new
 * screen message. The screenshot tests use a temporary save folder and check which files appear
 * and which stay untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/credits.h"
#include "app/front_end.h"
#include "app/screenshot.h"
#include "fx/screen_message.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/pixmap.h"
#include "shell/globals.h"
#include "tests/support/fake_clock.h"
#include "tests/support/headless_window.h"
#include "tests/support/input_events.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unwritable.h"

namespace fs = std::filesystem;

TEST(CreditsTicker, NextLineEveryFiveSecondsRoundAndRound) {
  testsupport::FakeClock clock;
  l_Credits = {"Made by", "Music by"};
  g_CreditIndex = 0;
  g_CreditTime = 0;
  g_ScreenW = 800;
  g_ScreenH = 600;
  TScreenMessage::ClearAll();

  std::vector<std::string> shown;
  // On this 500 ms grid, "more than 5 s later" first holds at 5500, then at 11000 (5500 after
  // that), then at 16500.
  for (int t = 0; t <= 17000; t += 500) {
    g_GameClock = t;
    const size_t before = l_ScreenMessages.size();
    ShowCreditsTicker();
    if (l_ScreenMessages.size() > before) {
      const TScreenMessage& m = l_ScreenMessages.back();
      shown.push_back(std::to_string(t) + " " + m.message);
      // x is half the 800-pixel width; y is 522 for the 600-pixel height.
      EXPECT_EQ(m.x, 400);
      EXPECT_EQ(m.y, 522);
    }
  }
  // Strictly more than 5 s after the last line; after the last line the first comes again.
  EXPECT_EQ(shown, (std::vector<std::string>{"5500 Made by", "11000 Music by", "16500 Made by"}));
  TScreenMessage::ClearAll();
  l_Credits.clear();
}

namespace {
// Sorted file names of the folder, so that comparisons do not depend on the order the directory
// lists them in.
std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

// Shots are numbered on from the highest in the folder, so none is ever
// overwritten (they were numbered at random 1..999 and overwrote each other).
TEST(Screenshot, F5SavesTheScreenUnderTheNextFreeNumber) {
  testsupport::HeadlessWindow window(64, 48);
  testsupport::InputEvents input;
  testsupport::TempDir dir;
  g_SaveDir = dir.Path();
  g_ScreenW = 64;
  g_ScreenH = 48;
  // Polls and flushes first so that no earlier key state triggers a shot.
  plat::PollSystem();
  plat::FlushKeys();
  auto pressF5 = [&] {
    // A press and a release, then a poll, so that TakeScreenshotOnF5 sees the key hit.
    input.Key(116, true);
    input.Key(116, false);
    plat::PollSystem();
    TakeScreenshotOnF5();
  };

  TakeScreenshotOnF5();  // no key: nothing
  EXPECT_TRUE(fs::is_empty(dir.Path()));
  pressF5();
  EXPECT_EQ(Files(dir.Path()), std::vector<std::string>{"screenshot_1.png"});

  // Of these, only screenshot_7 counts as a taken number: the names that are not numbers and the
  // 11-digit one are passed over, so the next shots are 8 and 9.
  for (const char* name : {"screenshot_7.png", "screenshot_x.png", "screenshot_.png", "screenshot_99999999999.png"}) {
    ASSERT_TRUE(plat::WriteTextFile(dir.Path() + name, "earlier"));
  }
  pressF5();
  pressF5();
  EXPECT_TRUE(fs::exists(dir.Path() + "screenshot_8.png"));
  EXPECT_TRUE(fs::exists(dir.Path() + "screenshot_9.png"));
  // The earlier file under a taken number stays as it was.
  EXPECT_EQ(plat::ReadTextFile(dir.Path() + "screenshot_7.png"), "earlier");
  // The new shot must be a readable image, not just a file.
  EXPECT_TRUE(plat::LoadPixmap(dir.Path() + "screenshot_9.png"));
  g_SaveDir.clear();
}

TEST(Screenshot, AnUnwritableSaveFolderIsLoggedAndShown) {
  testsupport::HeadlessWindow window(64, 48);
  testsupport::InputEvents input;
  testsupport::TempDir dir;
  g_SaveDir = dir.Path();
  g_ScreenW = 64;
  g_ScreenH = 48;
  TScreenMessage::ClearAll();
  ASSERT_TRUE(plat::WriteTextFile(dir.Path() + "screenshot_1.png", "earlier"));
  // The folder is made read-only, so the shot must fail and leave the existing file untouched.
  testsupport::ReadOnlyFolder readOnly(dir.Path());
  if (!readOnly.Active()) GTEST_SKIP() << "this system cannot make a folder read-only";
  plat::PollSystem();
  plat::FlushKeys();
  input.Key(116, true);
  input.Key(116, false);
  plat::PollSystem();
  // Captures standard error to check that the failure is logged.
  testing::internal::CaptureStderr();
  TakeScreenshotOnF5();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not save a screenshot"), std::string::npos);
  // Exactly one screen message tells the player about the failure.
  ASSERT_EQ(l_ScreenMessages.size(), 1u);
  EXPECT_EQ(Files(dir.Path()), std::vector<std::string>{"screenshot_1.png"});
  EXPECT_EQ(plat::ReadTextFile(dir.Path() + "screenshot_1.png"), "earlier");
  TScreenMessage::ClearAll();
  g_SaveDir.clear();
}
