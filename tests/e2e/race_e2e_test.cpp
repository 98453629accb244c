// A whole race in the real program under an X server: the quick race from
// the start screen, one lap with the computer pilot flying the player's ship
// (debug switches in Engine.ini), the countdown, a pause, the results screen
// and the lap record in the database afterwards. Screenshots of the
// countdown, the pause screen and the results screen are kept in the build
// folder (e2e/race_*.png) to be looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/pixmap.h"
#include "progress/sqliter.h"
#include "tests/e2e/game_process.h"

namespace fs = std::filesystem;

namespace {

// One lap of twelve ships, the countdown and a pause, with room for a slow machine.
constexpr int kRaceTimeoutMs = 420000;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool HaveXServer() {
  return std::getenv("DISPLAY") && Shell("command -v xdotool; command -v import").find("import") != std::string::npos;
}


// The game's window as the X server shows it, saved under name.
plat::PixmapPtr Shot(const Window& window, const std::string& name) {
  const std::string folder = std::string(QUORBIT_BINARY_DIR) + "/e2e/";
  fs::create_directories(folder);
  const std::string path = folder + name;
  Shell("import -window root -crop " + std::to_string(window.w) + "x" + std::to_string(window.h) + "+" +
        std::to_string(window.x) + "+" + std::to_string(window.y) + " +repage " + path + " 2>/dev/null");
  return plat::LoadPixmap(path);
}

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

void Click(const Window& window, int x, int y) {
  Shell("xdotool mousemove " + std::to_string(window.x + x) + " " + std::to_string(window.y + y) +
        " sleep 0.3 click 1");
}

void Key(const Window& window, const std::string& key) { Shell("xdotool key --window " + window.id + " " + key); }

bool LogHas(const GameProcess& game, const std::string& line, size_t from = 0) {
  return ReadFile(game.LogPath()).find(line, from) != std::string::npos;
}

// The exit button is lit only once the menus are drawn.
bool MenusShown(const Window& window) {
  const plat::PixmapPtr shot = Shot(window, "race_menu.png");
  if (!shot) return false;
  int lit = 0;
  for (int y = 21; y < 34; ++y) {
    for (int x = window.w - 33; x < window.w - 20; ++x) lit += (shot->ReadPixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
  }
  return lit > 20;
}

}  // namespace

TEST(EndToEndRace, OneLapFlownByThePilotFromCountdownToRecord) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  fs::create_directories(game.SaveDir() + "Settings");
  std::ofstream(game.SaveDir() + "Settings/Settings.ini", std::ios::binary)
      << "screenw=800\r\nscreenh=600\r\nbitdepth=32\r\nhertz=60\r\nfullscreen=0\r\nlanguage=en\r\ndetail=0\r\n"
         "debug=1\r\n";
  std::ofstream(game.Folder() + "Settings/Engine.ini", std::ios::binary | std::ios::app)
      << "debugpilot=1\r\ndebuglaps=1\r\n";
  game.Start();

  Window window;
  ASSERT_TRUE(WaitFor([&] { return FindWindow(game, window) && window.w == 600; })) << "no settings window";
  // Enter confirms the settings screen; sent again while it stays up, as a
  // key can arrive before the window takes input.
  bool menus = false;
  for (int tries = 0; tries < kTimeoutMs / 3000 && !menus; ++tries) {
    Window current;
    if (FindWindow(game, current) && current.w == 600) Key(current, "Return");
    menus = WaitFor([&] { return FindWindow(game, window) && window.w != 600 && MenusShown(window); }, 3000);
  }
  ASSERT_TRUE(menus) << "start screen not reached";

  // "Quick Race": the start panel is centred 50 pixels below the middle.
  const int panelX = (window.w - 320) / 2, panelY = (window.h - 280) / 2 + 50;
  Click(window, panelX + 160, panelY + 49);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "RaceEngine\r\n"); })) << "no race";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Create message: 3\r\n"); })) << "no countdown";
  Sleep(300);
  const plat::PixmapPtr countdown = Shot(window, "race_countdown.png");
  ASSERT_TRUE(countdown);
  // The banner: green across the whole width, 130 to 30 pixels from the bottom.
  EXPECT_GT(GreenPixels(*countdown, 0, window.h - 120, window.w, 10), window.w * 10 / 2) << "no banner";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Create message: GO!\r\n"); })) << "no start signal";

  // A pause: Escape shows the pause screen, Escape again carries on.
  Sleep(2000);
  Key(window, "Escape");
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Pause\r\n"); }));
  Sleep(700);
  const plat::PixmapPtr paused = Shot(window, "race_paused.png");
  ASSERT_TRUE(paused);
  const size_t firstPause = ReadFile(game.LogPath()).rfind("Pause\r\n");
  Key(window, "Escape");
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Pause\r\n", firstPause + 1); })) << "Escape did not resume";

  // The pilot flies the lap; the player's ship (Ranger) logs its finish time.
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Ranger: "); }, kRaceTimeoutMs)) << "the player's lap never ended";
  Sleep(1500);
  const plat::PixmapPtr results = Shot(window, "race_results.png");
  ASSERT_TRUE(results);

  // "Continue" on the results screen (a centred 720 x 540 panel).
  const int infoX = (window.w - 720) / 2, infoY = (window.h - 540) / 2;
  Click(window, infoX + 490, infoY + 503);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Finish Race\r\n"); })) << "Continue did nothing";
  // A record set by the player's ship asks for a name: one with an apostrophe.
  std::string holder;
  ASSERT_TRUE(WaitFor([&] {
    return LogHas(game, "Lap record: ") || LogHas(game, "New lap record by the player\r\n");
  }));
  if (LogHas(game, "New lap record by the player\r\n")) {
    holder = "O'Neil";
    Sleep(1000);
    Shell("xdotool type --delay 120 \"O'Neil\"");
    Sleep(500);
    Key(window, "Return");  // ends the typing
    Sleep(500);
    Key(window, "Return");  // answers the box
  }
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Lap record: "); })) << "no record stored";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "RaceEngine Finished\r\n"); }));
  ASSERT_TRUE(WaitFor([&] { return MenusShown(window); })) << "not back at the start screen";
  Click(window, window.w - 27, 27);
  EXPECT_EQ(game.Wait(kTimeoutMs), 0);

  const std::string log = ReadFile(game.LogPath());
  size_t at = 0;
  for (const std::string line :
       {"Race:Lazcon\r\n", "RaceEngine\r\n", "Create message: 3\r\n", "Create message: 2\r\n", "Create message: 1\r\n",
        "Create message: GO!\r\n", "Pause\r\n", "Pause\r\n", "Ranger: ", "Finish Race\r\n", "Lap record: Lazcon ",
        "RaceEngine Finished\r\n", "Searching For M : "}) {
    const size_t found = log.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line;
    if (found != std::string::npos) at = found + 1;
  }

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
