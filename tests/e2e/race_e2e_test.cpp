// The real program under an X server, played with the mouse: options changed
// (effects at 70 %, no minimap, pause on P), the walk from the start screen
// through race type, difficulty, track and ship to a race of one lap flown by
// the computer pilot (debug switches in Engine.ini), paused with P, the
// options over the pause screen, the results, the lap record, back to the
// start screen; then a second start that finds the options as they were
// left. Screenshots of every screen are kept in the build folder
// (e2e/walk_*.png) to be looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/pixmap.h"
#include "progress/sqliter.h"
#include "tests/e2e/game_process.h"
#include "tests/e2e/menu_clicks.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Pixels of a rectangle of the shot where green stands out (the banner is
// green at half alpha over whatever lies below it).
int GreenPixels(const plat::Pixmap& shot, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h && y < shot.Height(); ++y) {
    for (int x = x0; x < x0 + w && x < shot.Width(); ++x) {
      const uint32_t p = shot.ReadPixel(x, y);
      const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                b = static_cast<int>(p & 0xFF);
      n += g > r + 40 && g > b + 40 ? 1 : 0;
    }
  }
  return n;
}

}  // namespace

TEST(EndToEndRace, OptionsAndTheWalkToARaceAndBack) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  SetUpOneLapRace(game);
  Window window;
  ASSERT_TRUE(StartToTheMenus(game, window)) << "start screen not reached";
  Shot(window, "walk_start.png");

  // Options: effects at 7, minimap off, pause rebound to P (held while the
  // screen waits for it), OK.
  ClickAt(window, menu::kOptions);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "PanelSetupComplete\r\n"); })) << "no options screen";
  Sleep(500);
  Shot(window, "walk_options.png");
  ClickAt(window, menu::EffectsAt(7));
  ClickAt(window, menu::kOptionsMap);
  ClickAt(window, menu::kOptionsPause);
  Sleep(700);
  Shot(window, "walk_options_capture.png");
  HoldKey(window, "p");
  Sleep(500);
  Shot(window, "walk_options_changed.png");
  ClickAt(window, menu::kOptionsOk);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "UPDATE options SET keyshoot="); })) << "OK stored nothing";

  // The walk; on the ship screen a locked ship first (a notice), then Gecko.
  const bool racing = StartRaceFromTheMenus(game, window, [&](const std::string& screen) {
    Shot(window, "walk_" + screen + ".png");
    if (screen != "chooseship") return;
    ClickAt(window, menu::ShipRow(3));
    ClickAt(window, menu::kShipOk);
    Sleep(700);
    Shot(window, "walk_shiplocked.png");
    Key(window, "Return");
    Sleep(500);
    ClickAt(window, menu::ShipRow(2));
  });
  ASSERT_TRUE(racing) << "no race";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Create message: 3\r\n"); })) << "no countdown";
  Sleep(300);
  const plat::PixmapPtr countdown = Shot(window, "walk_countdown.png");
  ASSERT_TRUE(countdown);
  // The banner: green across the whole width, 130 to 30 pixels from the bottom.
  EXPECT_GT(GreenPixels(*countdown, 0, window.h - 120, window.w, 10), window.w * 10 / 2) << "no banner";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Create message: GO!\r\n"); })) << "no start signal";

  // P pauses now; the options over the pause screen offer no laps; OK goes
  // back to the pause screen, whose Continue carries on.
  Sleep(1500);
  HoldKey(window, "p");
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Pause\r\n"); })) << "the rebound pause key did nothing";
  Sleep(700);
  Shot(window, "walk_paused.png");
  const size_t optionsFrom = ReadFile(game.LogPath()).size();
  ClickAt(window, menu::kPausedOptions);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "PanelSetupComplete\r\n", optionsFrom); }));
  Sleep(500);
  Shot(window, "walk_paused_options.png");
  ClickAt(window, menu::kOptionsOk);
  Sleep(700);
  Shot(window, "walk_paused_again.png");
  const size_t firstPause = ReadFile(game.LogPath()).rfind("Pause\r\n");
  ClickAt(window, menu::kPausedContinue);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Pause\r\n", firstPause + 1); })) << "Continue did not resume";

  // The pilot flies the lap; the player's ship (Gecko) logs its finish time.
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Gecko: "); }, kRaceTimeoutMs)) << "the player's lap never ended";
  Sleep(1500);
  Shot(window, "walk_results.png");
  ClickAt(window, menu::kResultsContinue);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Finish Race\r\n"); })) << "Continue did nothing";
  // A record set by the player's ship asks for a name: one with an apostrophe.
  std::string holder;
  ASSERT_TRUE(WaitFor([&] {
    return LogHas(game, "Lap record: ") || LogHas(game, "New lap record by the player\r\n");
  }));
  if (LogHas(game, "New lap record by the player\r\n")) {
    holder = "O'Neil";
    Sleep(1000);
    Shell("xdotool type --window " + window.id + " --delay 120 \"O'Neil\"");
    Sleep(500);
    Shot(window, "walk_record.png");
    Key(window, "Return");  // ends the typing
    Sleep(500);
    Key(window, "Return");  // answers the box
  }
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Lap record: "); })) << "no record stored";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "RaceEngine Finished\r\n"); }));
  ASSERT_TRUE(WaitFor([&] { return MenusShown(window); })) << "not back at the start screen";
  Shot(window, "walk_back.png");
  EXPECT_EQ(ExitFromTheMenus(game, window), 0);

  const std::string log = ReadFile(game.LogPath());
  size_t at = 0;
  for (const std::string line :
       {"LoadOptions\r\n", "SetUpScreen_Options\r\n", "UPDATE options SET volfx='0.699999988' WHERE id=1\r\n",
        "UPDATE options SET map='0' WHERE id=1\r\n", "UPDATE options SET keypause='80' WHERE id=1\r\n",
        "Race:Lazcon\r\n", "RaceEngine\r\n", "Create message: 3\r\n", "Create message: GO!\r\n", "Pause\r\n",
        "SetUpScreen_Options\r\n", "Pause\r\n", "Gecko: ", "Finish Race\r\n", "Lap record: Lazcon ",
        "RaceEngine Finished\r\n", "Searching For M : "}) {
    const size_t found = log.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line;
    if (found != std::string::npos) at = found + 1;
  }
  {
    TSQLiter db;
    ASSERT_EQ(db.Open(game.SaveDir() + "Database/QB.db", 1), 0);
    TSQLStatement row = db.PrepareQuery("SELECT laprecord, lapholder FROM records WHERE trackname = ?", {"Lazcon"});
    ASSERT_EQ(db.StepQuery(row), 100) << "no record row for Lazcon";
    const int laprecord = std::atoi(db.P(row, "laprecord").c_str());
    EXPECT_GT(laprecord, 10000) << "a real lap of Lazcon";
    const std::string stored = db.P(row, "lapholder");
    if (!holder.empty()) {
      EXPECT_EQ(stored, holder);
    }
    EXPECT_NE(log.find("Lap record: Lazcon " + std::to_string(laprecord) + " " + stored + "\r\n"), std::string::npos);
    db.FinalizeQuery(row);
    db.Close();
  }

  // The next start reads the options as they were left and shows them.
  ASSERT_TRUE(StartToTheMenus(game, window)) << "no second start";
  EXPECT_TRUE(LogHas(game, "Options: laps 5, view 3, map 0, bomb zoom 0, ghost 1, effects 70%, music 100%, keys 37 39 38 40 80 88\r\n"))
      << "the options were not kept";
  ClickAt(window, menu::kOptions);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "PanelSetupComplete\r\n"); }));
  Sleep(500);
  Shot(window, "walk_options_restart.png");
  ClickAt(window, menu::kOptionsOk);
  Sleep(500);
  EXPECT_EQ(ExitFromTheMenus(game, window), 0);
}

namespace {

// A race ended by a signal on the results screen, before its buttons are
// pressed: the lap record set in the race is in the database all the same,
// under the ship's name (nobody is there to type one).
TEST(EndToEndRace, ASignalOnTheResultsScreenKeepsTheLapRecord) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  SetUpOneLapRace(game);
  Window window;
  ASSERT_TRUE(StartToTheMenus(game, window)) << "start screen not reached";
  ASSERT_TRUE(StartRaceFromTheMenus(game, window)) << "no race";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Gecko: "); }, kRaceTimeoutMs)) << "the player's lap never ended";
  Sleep(1500);  // the results screen is up
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(kTimeoutMs), 0);

  const std::string log = ReadFile(game.LogPath());
  const size_t stored = log.find("Lap record: Lazcon ");
  ASSERT_NE(stored, std::string::npos) << "no record stored";
  EXPECT_LT(stored, log.find("End Program: "));
  TSQLiter db;
  ASSERT_EQ(db.Open(game.SaveDir() + "Database/QB.db", 1), 0);
  TSQLStatement row = db.PrepareQuery("SELECT laprecord, lapholder FROM records WHERE trackname = ?", {"Lazcon"});
  ASSERT_EQ(db.StepQuery(row), 100) << "no record row for Lazcon";
  const int laprecord = std::atoi(db.P(row, "laprecord").c_str());
  EXPECT_GT(laprecord, 10000) << "a real lap of Lazcon";
  EXPECT_NE(log.find("Lap record: Lazcon " + std::to_string(laprecord) + " " + db.P(row, "lapholder") + "\r\n"),
            std::string::npos);
  db.FinalizeQuery(row);
  db.Close();
}

}  // namespace
