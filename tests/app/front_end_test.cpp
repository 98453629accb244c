#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/credits.h"
#include "app/front_end.h"
#include "app/screenshot.h"
#include "fx/screen_message.h"
#include "platform/input.h"
#include "shell/globals.h"
#include "tests/support/fake_clock.h"
#include "tests/support/headless_window.h"
#include "tests/support/input_events.h"
#include "tests/support/temp_dir.h"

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
  for (int t = 0; t <= 17000; t += 500) {
    g_GameClock = t;
    const size_t before = l_ScreenMessages.size();
    ShowCreditsTicker();
    if (l_ScreenMessages.size() > before) {
      const TScreenMessage& m = l_ScreenMessages.back();
      shown.push_back(std::to_string(t) + " " + m.message);
      EXPECT_EQ(m.x, 400);
      EXPECT_EQ(m.y, 522);
    }
  }
  // Strictly more than 5 s after the last line; after the last line the first comes again.
  EXPECT_EQ(shown, (std::vector<std::string>{"5500 Made by", "11000 Music by", "16500 Made by"}));
  TScreenMessage::ClearAll();
  l_Credits.clear();
}

TEST(Screenshot, F5SavesTheScreenIntoTheSaveFolder) {
  testsupport::HeadlessWindow window(64, 48);
  testsupport::InputEvents input;
  testsupport::TempDir dir;
  g_SaveDir = dir.Path();
  g_ScreenW = 64;
  g_ScreenH = 48;
  plat::PollSystem();
  plat::FlushKeys();

  TakeScreenshotOnF5();  // no key: nothing
  EXPECT_TRUE(fs::is_empty(dir.Path()));

  input.Key(116, true);
  input.Key(116, false);
  plat::PollSystem();
  TakeScreenshotOnF5();
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.Path())) files.push_back(entry.path().filename().string());
  ASSERT_EQ(files.size(), 1u);
  const std::string& name = files[0];
  EXPECT_EQ(name.rfind("screenshot_", 0), 0u) << name;
  const int number = std::stoi(name.substr(11));
  EXPECT_GE(number, 1);
  EXPECT_LE(number, 999);
  EXPECT_EQ(name, "screenshot_" + std::to_string(number) + ".png");
  g_SaveDir.clear();
}
