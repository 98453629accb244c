// The track editor in the real program under an X server, driven by clicks
// and keys: a small closed circuit laid from the palette with the three
// starting-grid tiles, lines derived, checked, saved under a name, then
// found in the track table of the race menus and raced. Screenshots of the
// menu, each layer and the race are kept in the build folder
// (e2e/editor_*.png) to be looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "tests/e2e/game_process.h"
#include "tests/e2e/menu_clicks.h"

namespace fs = std::filesystem;

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void MouseTo(const Window& window, int x, int y) {
  Shell("xdotool mousemove " + std::to_string(window.x + x) + " " + std::to_string(window.y + y) + " sleep 0.2");
}

// A click of a button (1 left, 3 right) with time for an update to see it.
void Press(const Window& window, int x, int y, int button = 1) {
  Shell("xdotool mousemove " + std::to_string(window.x + x) + " " + std::to_string(window.y + y) +
        " sleep 0.25 click " + std::to_string(button) + " sleep 0.15");
}

void Tap(const Window& window, const std::string& key) {
  Key(window, key);
  Sleep(200);
}

// Lit pixels of a shot: the track tinted in its colour on black.
int LitPixels(const plat::Pixmap& shot, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h && y < shot.Height(); ++y)
    for (int x = x0; x < x0 + w && x < shot.Width(); ++x) n += (shot.ReadPixel(x, y) & 0xFFFFFF) > 0x202020 ? 1 : 0;
  return n;
}

// The stock track tiles.
constexpr int kTrackTiles = 22;

// The tiles the game's log says were laid, from a point of the log on:
// each placement logs its tile, then the cell it empties first.
std::map<std::pair<int, int>, int> LaidTiles(const std::string& log) {
  std::map<std::pair<int, int>, int> laid;
  std::istringstream lines(log);
  std::string line;
  int pending = -1;
  while (std::getline(lines, line)) {
    int x = 0, y = 0;
    if (const size_t at = line.find(" id:"); line.starts_with("PLACE EditLevel 2") && at != std::string::npos) {
      pending = std::atoi(line.c_str() + at + 4);
    } else if (std::sscanf(line.c_str(), "Deleting Tile: %d,%d", &x, &y) == 2) {
      if (pending >= 0) {
        laid[{x, y}] = pending;
      } else {
        laid.erase({x, y});
      }
      pending = -1;
    }
  }
  return laid;
}

// The palette is the column of 64-pixel slots at the window's right edge,
// screen height / 64 - 1 of them a page.
struct Editor {
  const Window& window;
  const GameProcess& game;
  size_t logFrom = 0;  // where the laying began in the game's log
  int page = 0;
  int rotation = 0;

  void Select(int index) {
    const int perPage = window.h / 64 - 1;
    while (page != index / perPage) {
      Press(window, window.w - 32, 32);  // the column's top turns the page
      page = (page + 1) % (kTrackTiles / perPage + 1);
    }
    Press(window, window.w - 32, 64 + 64 * (index % perPage) + 32);
  }
  void TurnTo(int degrees) {
    for (; rotation != degrees; rotation = (rotation + 90) % 360) Press(window, 500, 420, 3);
  }
  // Camera at (0, 0): cell (x, y) is its own square of 256 pixels.
  void Place(int index, int degrees, int x, int y) {
    TurnTo(degrees);
    Select(index);
    const size_t before = ReadFile(game.LogPath()).size();
    Press(window, x * 256 + 128, y * 256 + 128);
    WaitFor([&] { return LogHas(game, "Deleting Tile: " + std::to_string(x) + "," + std::to_string(y), before); },
            5000);
  }
  struct Tile {
    int index, degrees;
  };
  std::map<std::pair<int, int>, Tile> plan;
  // A loaded machine may run a frame late enough that two clicks fall into
  // one update and the palette choice is lost, so what the log says was laid
  // is compared with the plan and tiles are laid again until they agree.
  void Lay(int index, int degrees, int x, int y) {
    plan[{x, y}] = {index, degrees};
    for (int attempt = 0; attempt < 4; ++attempt) {
      const auto laid = LaidTiles(ReadFile(game.LogPath()).substr(logFrom));
      bool same = true;
      for (const auto& [cell, tile] : plan) {
        const auto found = laid.find(cell);
        if (found != laid.end() && found->second == tile.index) continue;
        same = false;
        Place(tile.index, tile.degrees, cell.first, cell.second);
      }
      if (same) return;
    }
  }
  std::map<std::pair<int, int>, int> Planned() const {
    std::map<std::pair<int, int>, int> tiles;
    for (const auto& [cell, tile] : plan) tiles[cell] = tile.index;
    return tiles;
  }
};
enum Tile { kStraight = 0, kCorner = 1, kGrid10 = 9, kGrid11 = 10, kGrid12 = 11 };

}  // namespace

TEST(EndToEndEditor, LayDeriveCheckSaveAndRaceACircuit) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  fs::create_directories(game.SaveDir() + "Settings");
  std::ofstream(game.SaveDir() + "Settings/Settings.ini", std::ios::binary)
      << "screenw=1280\r\nscreenh=1024\r\nbitdepth=32\r\nhertz=60\r\nfullscreen=0\r\nlanguage=en\r\ndetail=0\r\n"
         "debug=1\r\n";
  std::ofstream(game.Folder() + "Settings/Engine.ini", std::ios::binary | std::ios::app)
      << "debugpilot=1\r\ndebuglaps=1\r\n";

  Window window;
  ASSERT_TRUE(StartToTheMenus(game, window)) << "start screen not reached";
  // The window takes a display mode: the loop below must lie in view.
  ASSERT_GE(window.w, 1024 + 64);
  ASSERT_GE(window.h, 768);

  // "Track Editor" on the start panel (centred, 50 below the middle).
  const int startX = (window.w - 320) / 2, startY = (window.h - 280) / 2 + 50;
  Press(window, startX + 160, startY + 229);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "StartEditor\r\n"); })) << "the editor did not open";
  Sleep(800);
  Shot(window, "editor_menu.png");

  // The menu's panels, centred with their offsets.
  const int layersX = (window.w - 200) / 2 - 290 + 100, layersY = (window.h - 420) / 2 - 20;
  const int toolsX = (window.w - 180) / 2 + 300 + 90, toolsY = (window.h - 210) / 2 - 60;
  const int bottomY = (window.h - 60) / 2 + 225 + 30;
  auto layerButton = [&](int layer) { Press(window, layersX, layersY + 118 + 52 * (layer - 2)); };
  Press(window, (window.w - 200) / 2 - 290 + 100, bottomY);  // New Track
  layerButton(2);

  // A clockwise loop of ten tiles: grid tiles 12, 11 along the top heading
  // east, grid tile 10 down the right side, straights back along the bottom
  // and up the left.
  Editor ed{window, game, ReadFile(game.LogPath()).size(), 0, 0, {}};
  MouseTo(window, 500, 700);
  Sleep(1000);  // the layer's first frames
  ed.Lay(kGrid11, 0, 2, 0);
  ed.Lay(kCorner, 0, 3, 0);
  ed.Lay(kStraight, 0, 1, 2);
  ed.Lay(kStraight, 0, 2, 2);
  ed.Lay(kGrid12, 0, 1, 0);
  ed.Lay(kStraight, 90, 0, 1);
  ed.Lay(kCorner, 90, 3, 2);
  ed.Lay(kGrid10, 90, 3, 1);
  ed.Lay(kCorner, 180, 0, 2);
  ed.Lay(kCorner, 270, 0, 0);
  EXPECT_EQ(LaidTiles(ReadFile(game.LogPath()).substr(ed.logFrom)), ed.Planned()) << "the loop was not laid as planned";
  MouseTo(window, 500, 700);
  Sleep(400);
  const plat::PixmapPtr laid = Shot(window, "editor_layer2_tiles.png");
  ASSERT_TRUE(laid);
  EXPECT_GT(LitPixels(*laid, 0, 0, 1024, 768), 20000) << "no tiles to be seen";

  Tap(window, "Escape");
  Sleep(500);
  Press(window, toolsX, toolsY + 30);  // Derive lines
  Sleep(800);
  Shot(window, "editor_derived.png");
  Tap(window, "Return");
  Press(window, toolsX, toolsY + 80);  // Check
  Sleep(800);
  Shot(window, "editor_check.png");
  Tap(window, "Return");

  // Each layer over the derived track, the mouse on the road.
  for (int layer = 3; layer <= 7; ++layer) {
    layerButton(layer);
    MouseTo(window, 300, 130);
    Sleep(500);
    Shot(window, "editor_layer" + std::to_string(layer) + ".png");
    Tap(window, "Escape");
    Sleep(400);
  }

  // Save as "E2E_Loop". A click that arrives in the update the menu opens
  // in is lost, so the name is typed again until the save names it.
  const int saveX = (window.w - 340) / 2 + 20 + 170, saveY = (window.h - 120) / 2 + 110;
  const std::string saved = game.SaveDir() + "Tracks/E2E_Loop.trk";
  for (int attempt = 0; attempt < 3 && !plat::FileExists(saved); ++attempt) {
    const size_t before = ReadFile(game.LogPath()).size();
    Sleep(500);
    Press(window, saveX, saveY + 54);
    Sleep(300);  // the click selects the whole name, the typing replaces it
    Shell("xdotool type --window " + window.id + " --delay 100 E2E_Loop");
    Sleep(500);
    Tap(window, "Return");
    Sleep(500);
    Press(window, saveX, saveY + 94);
    // No pit lane: its warning is answered, then the track is saved. A slow
    // machine may show the box late, so Return is sent until the save is done.
    for (int i = 0; i < 15 && !WaitFor([&] { return LogHas(game, "Create message: Track saved", before); }, 1500);
         ++i) {
      Tap(window, "Return");
    }
  }
  if (!plat::FileExists(saved)) {
    Shot(window, "editor_notsaved.png");
    FAIL() << "not saved; the save folder holds: " << Shell("ls " + game.SaveDir() + "Tracks");
  }
  Sleep(300);
  Shot(window, "editor_saved.png");

  // Exit, answering yes.
  Press(window, (window.w - 180) / 2 + 300 + 90, bottomY);
  Sleep(700);
  Tap(window, "Return");
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "RaceEngine Finished\r\n"); })) << "the editor did not end";
  ASSERT_TRUE(WaitFor([&] { return MenusShown(window); })) << "not back at the start screen";

  // Race it: Quick Race, Normal Race, Easy, then the saved track's row of
  // the track table (choosing a row loads its track), OK, the first ship.
  for (const PanelPoint& button : {menu::kQuickRace, menu::kNormalRace, menu::kEasy}) {
    ClickAt(window, button);
    Sleep(700);
  }
  const size_t from = ReadFile(game.LogPath()).size();
  bool chosen = false;
  for (int y = 44 + 30; y < 44 + 382 && !chosen; y += 17) {
    ClickAt(window, PanelPoint{330, 500, -205, 0, 100, y});
    chosen = WaitFor([&] { return LogHas(game, "LoadTrack:E2E_Loop\r\n", from); }, 700);
  }
  ASSERT_TRUE(chosen) << "the saved track is not in the track table";
  Shot(window, "editor_choosetrack.png");
  ClickAt(window, menu::kTrackOk);
  Sleep(700);
  ClickAt(window, menu::kShipOk);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Race:E2E_Loop\r\n"); })) << "the saved track was not raced";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Create message: GO!\r\n"); })) << "no start signal";
  Sleep(4000);
  const plat::PixmapPtr race = Shot(window, "editor_race.png");
  ASSERT_TRUE(race);
  EXPECT_GT(LitPixels(*race, 0, 0, 1024, 768), 5000);
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(kTimeoutMs), 0);
}
