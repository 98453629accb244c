/*
 * Drives the game's window like a player by running xdotool and ImageMagick's import through
 * Shell, and turns panel-relative button points into window coordinates. Screen state is judged
 * from pixels (MenusShown) and from text in the game's log (LogHas); clicks return before the game
 * reacts, so each walk sleeps or polls afterwards. The Window used for coordinates comes from
 * FindWindow, and StartToTheMenus looks it up again because the game's window changes width
 * between the settings screen and the menus.
 */
#include "tests/e2e/menu_clicks.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Time for the game to draw the screen a click switched to.
constexpr int kScreenSwitchMs = 700;

}  // namespace

bool HaveXServer() {
  return std::getenv("DISPLAY") && Shell("command -v xdotool; command -v import").find("import") != std::string::npos;
}

plat::PixmapPtr Shot(const Window& window, const std::string& name) {
  const std::string folder = std::string(QUORBIT_BINARY_DIR) + "/e2e/";
  std::filesystem::create_directories(folder);
  const std::string path = folder + name;
  // Crops the root window at the window's screen geometry, and +repage drops the offset so pixel
  // (0,0) is the window's corner; anything on top of the window is captured too.
  Shell("import -window root -crop " + std::to_string(window.w) + "x" + std::to_string(window.h) + "+" +
        std::to_string(window.x) + "+" + std::to_string(window.y) + " +repage " + path + " 2>/dev/null");
  return plat::LoadPixmap(path);
}

void Click(const Window& window, int x, int y) {
  // Screen coordinates are the window origin plus (x, y); the 0.3 s pause lets the pointer settle
  // before the click.
  Shell("xdotool mousemove " + std::to_string(window.x + x) + " " + std::to_string(window.y + y) +
        " sleep 0.3 click 1");
}

void Key(const Window& window, const std::string& key) { Shell("xdotool key --window " + window.id + " " + key); }

void HoldKey(const Window& window, const std::string& key) {
  Shell("xdotool keydown --window " + window.id + " " + key + " sleep 0.3 keyup --window " + window.id + " " + key);
}

bool LogHas(const GameProcess& game, const std::string& line, size_t from) {
  // Rereads the whole log each time; from skips text before that offset, such as an earlier race's
  // lines.
  return ReadFile(game.LogPath()).find(line, from) != std::string::npos;
}

// The panel is centred and then shifted: for an 800-wide window and kQuickRace, (800 - 320) / 2 +
// 0 + 160 = 400, and for a height of 600, (600 - 280) / 2 + 50 + 49 = 259.
int WindowX(const Window& window, const PanelPoint& p) { return (window.w - p.panelW) / 2 + p.dx + p.x; }
int WindowY(const Window& window, const PanelPoint& p) { return (window.h - p.panelH) / 2 + p.dy + p.y; }

void ClickAt(const Window& window, const PanelPoint& p) { Click(window, WindowX(window, p), WindowY(window, p)); }

void SetUpOneLapRace(GameProcess& game) {
  std::filesystem::create_directories(game.SaveDir() + "Settings");
  // An 800x600 window, CRLF lines like the game's own files.
  std::ofstream(game.SaveDir() + "Settings/Settings.ini", std::ios::binary)
      << "screenw=800\r\nscreenh=600\r\nbitdepth=32\r\nhertz=60\r\nfullscreen=0\r\nlanguage=en\r\ndetail=0\r\n"
         "debug=1\r\n";
  // Appended after the constructor's SetSaveLoc, so they survive it.
  game.SetEngineValue("debugpilot", "1");
  game.SetEngineValue("debuglaps", "1");
}

bool MenusShown(const Window& window) {
  const plat::PixmapPtr shot = Shot(window, "menus_check.png");
  if (!shot) return false;
  int lit = 0;
  // Counts non-black pixels in a 13x13 square near the top-right corner, around the (w-27, 27)
  // point that ExitFromTheMenus clicks; more than 20 means the button is drawn.
  for (int y = 21; y < 34; ++y) {
    for (int x = window.w - 33; x < window.w - 20; ++x) lit += (shot->ReadPixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
  }
  return lit > 20;
}

bool StartToTheMenus(GameProcess& game, Window& window) {
  game.Start();
  // A width of 600 marks the settings screen; the menus' window has another width.
  if (!WaitFor([&] { return FindWindow(game, window) && window.w == 600; })) return false;
  bool menus = false;
  for (int tries = 0; tries < kTimeoutMs / 3000 && !menus; ++tries) {
    Window current;
    // A separate Window, so a failed search here leaves window as it is.
    if (FindWindow(game, current) && current.w == 600) Key(current, "Return");
    menus = WaitFor([&] { return FindWindow(game, window) && window.w != 600 && MenusShown(window); }, 3000);
  }
  return menus;
}

int ExitFromTheMenus(GameProcess& game, const Window& window) {
  Click(window, window.w - 27, 27);
  return game.Wait(kTimeoutMs);
}

bool StartRaceFromTheMenus(const GameProcess& game, const Window& window,
                           const std::function<void(const std::string&)>& atScreen) {
  const std::pair<PanelPoint, const char*> steps[] = {{menu::kQuickRace, "chooseracetype"},
                                                      {menu::kNormalRace, "choosedifficulty"},
                                                      {menu::kEasy, "choosetrack"},
                                                      {menu::kTrackOk, "chooseship"}};
  for (const auto& [button, screen] : steps) {
    ClickAt(window, button);
    // Lets the screen the click opened be drawn before atScreen acts on it.
    Sleep(kScreenSwitchMs);
    if (atScreen) atScreen(screen);
  }
  ClickAt(window, menu::kShipOk);
  return WaitFor([&] { return LogHas(game, "RaceEngine\r\n"); });
}
