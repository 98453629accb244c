// The track editor in the real program under an X server, driven by clicks
// and keys: a small closed circuit laid from the palette with the three
// starting-grid tiles, lines derived, checked, saved under a name (a taken
// name asks first, and No leaves its file as it was), test-driven and back,
// a tile laid and undone, saved again, then found in the track table of the
// race menus and raced. Screenshots of the menu, each layer, the palette
// pages, the help and the race are kept in the build folder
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

// The player's clicks and key presses so far (typing a name counts once).
int g_Actions = 0;

// A click of a button (1 left, 3 right) with time for an update to see it.
void Press(const Window& window, int x, int y, int button = 1) {
  ++g_Actions;
  Shell("xdotool mousemove " + std::to_string(window.x + x) + " " + std::to_string(window.y + y) +
        " sleep 0.25 click " + std::to_string(button) + " sleep 0.15");
}

void Tap(const Window& window, const std::string& key) {
  ++g_Actions;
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

// Where the palette shows a stock tile: the three grid tiles (indices 9 to
// 11) and the start line (8) first, then the others in index order.
int PalettePosition(int index) {
  if (index >= 9 && index <= 11) return index - 9;
  if (index == 8) return 3;
  return index < 8 ? index + 4 : index;
}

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
    const int at = PalettePosition(index);
    while (page != at / perPage) {
      Press(window, window.w - 32, 32);  // the column's top turns the page
      page = (page + 1) % (kTrackTiles / perPage + 1);
    }
    Press(window, window.w - 32, 64 + 64 * (at % perPage) + 32);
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

// Settings for a window of the given size with debug on (for the log).
void WriteSettings(const GameProcess& game, int w, int h) {
  fs::create_directories(game.SaveDir() + "Settings");
  std::ofstream(game.SaveDir() + "Settings/Settings.ini", std::ios::binary)
      << "screenw=" << w << "\r\nscreenh=" << h
      << "\r\nbitdepth=32\r\nhertz=60\r\nfullscreen=0\r\nlanguage=en\r\ndetail=0\r\ndebug=1\r\n";
}

// The editor menu's buttons: panels centred, moved by their offsets.
struct EditorMenu {
  const Window& window;
  int LayersX() const { return (window.w - 200) / 2 - 290 + 100; }
  int LayersY() const { return (window.h - 420) / 2 - 20; }
  int ToolsX() const { return (window.w - 180) / 2 + 300 + 90; }
  int ToolsY() const { return (window.h - 260) / 2 - 45; }
  int BottomY() const { return (window.h - 60) / 2 + 225 + 30; }
  void Layer(int layer) const { Press(window, LayersX(), LayersY() + 118 + 52 * (layer - 2)); }
  // Derive 0, Check 1, Test drive 2, Undo 3, Redo 4.
  void Tool(int row) const { Press(window, ToolsX(), ToolsY() + 30 + 50 * row); }
  void NewTrack() const { Press(window, LayersX(), BottomY()); }
  void Help() const { Press(window, (window.w - 180) / 2 - 60 + 90, BottomY()); }
  void Continue() const { Press(window, (window.w - 180) / 2 + 120 + 90, BottomY()); }
  void Exit() const { Press(window, (window.w - 180) / 2 + 300 + 90, BottomY()); }
  int SaveX() const { return (window.w - 340) / 2 + 20 + 170; }
  int SaveY() const { return (window.h - 120) / 2 + 110; }
};

// "Track Editor" on the start panel (centred, 50 below the middle).
void OpenTheEditor(const GameProcess& game, const Window& window) {
  const int startX = (window.w - 320) / 2, startY = (window.h - 280) / 2 + 50;
  Press(window, startX + 160, startY + 229);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "StartEditor\r\n"); })) << "the editor did not open";
  Sleep(800);
}

// Types `name` into the save field and presses Save, answering the boxes
// that come with `answers` (X key names) in turn; true once `until` shows
// in the log. A click that arrives in the update the menu opens in is lost,
// so the whole is tried again.
bool SaveAs(const GameProcess& game, const Window& window, const std::string& name,
            const std::vector<std::string>& answers, const std::string& until) {
  const EditorMenu menu{window};
  for (int attempt = 0; attempt < 3; ++attempt) {
    const size_t before = ReadFile(game.LogPath()).size();
    Sleep(500);
    Press(window, menu.SaveX(), menu.SaveY() + 54);
    Sleep(300);  // the click selects the whole name, the typing replaces it
    ++g_Actions;
    Shell("xdotool type --window " + window.id + " --delay 100 '" + name + "'");
    Sleep(500);
    Tap(window, "Return");
    Sleep(500);
    Press(window, menu.SaveX(), menu.SaveY() + 94);
    size_t from = before;
    for (const std::string& answer : answers) {
      if (!WaitFor([&] { return LogHas(game, "MessageBox: ", from); }, 4000)) break;
      from = ReadFile(game.LogPath()).size();
      Sleep(300);
      Tap(window, answer);
    }
    if (WaitFor([&] { return LogHas(game, until, before); }, 3000)) return true;
  }
  return false;
}

}  // namespace

TEST(EndToEndEditor, LayDeriveCheckSaveTestDriveAndRaceACircuit) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  WriteSettings(game, 1280, 1024);
  std::ofstream(game.Folder() + "Settings/Engine.ini", std::ios::binary | std::ios::app)
      << "debugpilot=1\r\ndebuglaps=1\r\n";
  // A track the player saved before, whose name is taken below.
  fs::create_directories(game.SaveDir() + "Tracks");
  const std::string taken = game.SaveDir() + "Tracks/E2E_Taken.trk";
  fs::copy_file(std::string(QUORBIT_DATA_DIR) + "/Inc/Tracks/Narp.trk", taken);
  const auto takenBytes = plat::ReadBinaryFile(taken);
  ASSERT_TRUE(takenBytes);

  Window window;
  ASSERT_TRUE(StartToTheMenus(game, window)) << "start screen not reached";
  // The window takes a display mode: the loop below must lie in view.
  ASSERT_GE(window.w, 1024 + 64);
  ASSERT_GE(window.h, 768);

  g_Actions = 0;
  OpenTheEditor(game, window);
  Shot(window, "editor_menu.png");
  const EditorMenu menu{window};
  menu.NewTrack();
  menu.Layer(2);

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
  menu.Tool(0);  // Derive lines
  Sleep(800);
  Shot(window, "editor_derived.png");
  Tap(window, "Return");
  menu.Tool(1);  // Check
  Sleep(800);
  Shot(window, "editor_check.png");
  Tap(window, "Return");
  const int toDerived = g_Actions;

  // Each layer over the derived track, the mouse on the road (not counted).
  for (int layer = 3; layer <= 7; ++layer) {
    menu.Layer(layer);
    MouseTo(window, 300, 130);
    Sleep(500);
    Shot(window, "editor_layer" + std::to_string(layer) + ".png");
    Tap(window, "Escape");
    Sleep(400);
  }

  // A taken name asks first: No leaves its file byte for byte. (The pit-lane
  // note comes first, answered with Return.)
  size_t from = ReadFile(game.LogPath()).size();
  EXPECT_TRUE(SaveAs(game, window, "E2E_Taken", {"Return", "Escape"}, "MessageBox: CMESSAGE_REPLACETRACK"))
      << "no question before replacing";
  Sleep(500);
  EXPECT_FALSE(LogHas(game, "Create message: Track saved", from));
  EXPECT_TRUE(plat::ReadBinaryFile(taken) == takenBytes) << "the taken track changed";

  // Save as "E2E_Loop", answering the pit-lane note.
  const int beforeSave = g_Actions;
  const std::string saved = game.SaveDir() + "Tracks/E2E_Loop.trk";
  if (!SaveAs(game, window, "E2E_Loop", {"Return"}, "Create message: Track saved")) {
    Shot(window, "editor_notsaved.png");
    FAIL() << "not saved; the save folder holds: " << Shell("ls " + game.SaveDir() + "Tracks");
  }
  const int toSaved = toDerived + (g_Actions - beforeSave);
  const auto firstSave = plat::ReadBinaryFile(saved);
  ASSERT_TRUE(firstSave);
  Sleep(300);
  Shot(window, "editor_saved.png");

  // Test drive: the race starts on the edited track; the pause screen's
  // Quit Race brings the editor back.
  from = ReadFile(game.LogPath()).size();
  menu.Tool(2);
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Race:(test drive)\r\n", from); })) << "no test drive";
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Create message: GO!\r\n", from); })) << "no start signal";
  Sleep(2500);
  const plat::PixmapPtr drive = Shot(window, "editor_testdrive.png");
  ASSERT_TRUE(drive);
  EXPECT_GT(LitPixels(*drive, 0, 0, window.w, window.h), 5000);
  Tap(window, "Escape");
  Sleep(700);
  ClickAt(window, PanelPoint{320, 300, 0, 0, 160, 249});  // Quit Race
  Sleep(700);
  Tap(window, "Return");
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "TestDrive over\r\n", from); })) << "not back in the editor";
  EXPECT_FALSE(plat::FileExists(game.SaveDir() + "Tracks/(test drive).trk"));
  Sleep(800);
  Shot(window, "editor_after_testdrive.png");

  // Back to laying tiles: one more (a straight, the layer's first choice),
  // then Ctrl+Z takes it away again.
  menu.Layer(2);
  MouseTo(window, 500, 700);
  Sleep(600);
  from = ReadFile(game.LogPath()).size();
  Press(window, 4 * 256 + 128, 1 * 256 + 128);
  EXPECT_TRUE(WaitFor([&] { return LogHas(game, "Deleting Tile: 4,1", from); }, 5000)) << "the extra tile was not laid";
  Sleep(300);
  // Ctrl is held over an update or two, as a player holds it.
  ++g_Actions;
  Shell("xdotool keydown --window " + window.id + " ctrl sleep 0.3 key --window " + window.id +
        " z sleep 0.3 keyup --window " + window.id + " ctrl");
  Sleep(500);
  Shot(window, "editor_undone.png");
  Tap(window, "Escape");
  Sleep(500);
  // The same name again: no question about replacing the track's own file.
  from = ReadFile(game.LogPath()).size();
  ASSERT_TRUE(SaveAs(game, window, "E2E_Loop", {"Return"}, "Create message: Track saved")) << "not saved again";
  EXPECT_FALSE(LogHas(game, "MessageBox: CMESSAGE_REPLACETRACK", from));
  EXPECT_TRUE(plat::ReadBinaryFile(saved) == firstSave) << "the undone tile is in the file";

  // Exit, answering yes.
  from = ReadFile(game.LogPath()).size();
  menu.Exit();
  Sleep(700);
  Tap(window, "Return");
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "RaceEngine Finished\r\n", from); })) << "the editor did not end";
  ASSERT_TRUE(WaitFor([&] { return MenusShown(window); })) << "not back at the start screen";

  // Race it: Quick Race, Normal Race, Easy, then the saved track's row of
  // the track table (choosing a row loads its track), OK, the first ship.
  for (const PanelPoint& button : {menu::kQuickRace, menu::kNormalRace, menu::kEasy}) {
    ClickAt(window, button);
    Sleep(700);
  }
  from = ReadFile(game.LogPath()).size();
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
  ASSERT_TRUE(WaitFor([&] { return LogHas(game, "Create message: GO!\r\n", from); })) << "no start signal";
  Sleep(4000);
  const plat::PixmapPtr race = Shot(window, "editor_race.png");
  ASSERT_TRUE(race);
  EXPECT_GT(LitPixels(*race, 0, 0, 1024, 768), 5000);
  std::printf("A raceable loop from the start screen: %d clicks and keys to derived and checked, %d to saved\n",
              toDerived, toSaved);
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(kTimeoutMs), 0);
}

// The palette's pages, the name of the entry under the mouse, the cell
// under it and the help box, at the size the X screen gives the window
// (run under an X screen of 800x600 and of 1920x1080 for both sizes).
TEST(EndToEndEditor, PaletteHelpAndCoordinates) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  WriteSettings(game, 800, 600);
  Window window;
  ASSERT_TRUE(StartToTheMenus(game, window)) << "start screen not reached";
  const std::string size = std::to_string(window.w) + "x" + std::to_string(window.h);
  OpenTheEditor(game, window);
  const EditorMenu menu{window};
  menu.Layer(2);
  Sleep(600);
  const int pages = kTrackTiles / (window.h / 64 - 1) + 1;
  for (int page = 0; page < pages; ++page) {
    MouseTo(window, window.w - 32, 64 + 32);  // the page's first entry, its name beside it
    Sleep(500);
    const plat::PixmapPtr shot = Shot(window, "editor_palette_" + size + "_page" + std::to_string(page + 1) + ".png");
    ASSERT_TRUE(shot);
    if (page + 1 < pages) {
      EXPECT_GT(LitPixels(*shot, window.w - 64, 64, 64, 64), 400) << "page " << page + 1 << " has no first tile";
    }
    Press(window, window.w - 32, 32);
  }
  MouseTo(window, 300, 300);  // cell 1,1
  Sleep(500);
  Shot(window, "editor_coordinates_" + size + ".png");
  Tap(window, "Escape");
  Sleep(600);
  const size_t from = ReadFile(game.LogPath()).size();
  menu.Help();
  EXPECT_TRUE(WaitFor([&] { return LogHas(game, "MessageBox: CMESSAGE_EDITORREPORT", from); }, 5000)) << "no help";
  Sleep(500);
  Shot(window, "editor_help_" + size + ".png");
  Tap(window, "Return");
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(kTimeoutMs), 0);
}
