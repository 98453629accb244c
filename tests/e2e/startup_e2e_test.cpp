// The real program under an X server (scripts/test starts Xvfb), driven with
// xdotool and watched through screenshots of the root window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/pixmap.h"
#include "tests/e2e/game_process.h"

namespace fs = std::filesystem;

namespace {

// Deadlines only: a loaded machine may be slow, a broken game never gets there.
constexpr int kTimeoutMs = 60000;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kTimeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// A rectangle of the screen as the X server shows it.
plat::PixmapPtr Screenshot(const GameProcess& game, int x, int y, int w, int h) {
  const std::string path = game.Folder() + "screen.png";
  Shell("import -window root -crop " + std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
        std::to_string(y) + " +repage " + path + " 2>/dev/null");
  return plat::LoadPixmap(path);
}

int ScreenWidth() {
  std::istringstream size(Shell("xdotool getdisplaygeometry"));
  int w = 0;
  size >> w;
  return w;
}

bool Lit(uint32_t argb) { return (argb & 0xFFFFFF) != 0; }

struct Window {
  std::string id;
  int x = 0, y = 0, w = 0, h = 0;
};

// The game's window once it is mapped (found by process: other tests may
// show windows of their own on the same screen).
bool FindWindow(const GameProcess& game, Window& window) {
  const std::string ids =
      Shell("xdotool search --onlyvisible --pid " + std::to_string(game.Pid()) + " --name '^Quorbit$' 2>/dev/null");
  std::istringstream list(ids);
  if (!(list >> window.id)) return false;
  std::istringstream geometry(Shell("xdotool getwindowgeometry --shell " + window.id));
  std::string line;
  while (std::getline(geometry, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") window.x = value;
    if (key == "Y") window.y = value;
    if (key == "WIDTH") window.w = value;
    if (key == "HEIGHT") window.h = value;
  }
  return window.w > 0;
}

// The settings window shows the logo and the settings panel: many lit pixels
// in several colours.
bool SettingsScreenDrawn(const GameProcess& game, const Window& window) {
  const plat::PixmapPtr shot = Screenshot(game, window.x, window.y, window.w, window.h);
  if (!shot) return false;
  int lit = 0;
  std::set<uint32_t> colours;
  for (int y = 0; y < window.h; y += 2) {
    for (int x = 0; x < window.w; x += 2) {
      const uint32_t p = shot->ReadPixel(x, y);
      if (Lit(p)) ++lit;
      colours.insert(p & 0xF0F0F0);
    }
  }
  return lit > window.w * window.h / 4 / 5 && colours.size() > 8;
}

// The exit button sits on "pan_exitgame", 12 pixels from the top-right
// corner; it is lit only once the menus are drawn (the splash and loading bar
// leave that corner black).
bool ExitButtonShown(const GameProcess& game, int& x, int& y) {
  x = ScreenWidth() - 27;
  y = 27;
  const plat::PixmapPtr shot = Screenshot(game, x - 6, y - 6, 13, 13);
  if (!shot) return false;
  int lit = 0;
  for (int dy = 0; dy < 13; ++dy) {
    for (int dx = 0; dx < 13; ++dx) lit += Lit(shot->ReadPixel(dx, dy));
  }
  return lit > 20;
}

// Starts the game, confirms the settings screen with Enter, waits for the
// menus and quits with the exit button. The exit status.
int PlayToTheMenusAndQuit(GameProcess& game) {
  game.Start();
  Window window;
  EXPECT_TRUE(WaitFor([&] { return FindWindow(game, window); })) << "no window";
  EXPECT_EQ(window.w, 600);
  EXPECT_EQ(window.h, 400);
  EXPECT_TRUE(WaitFor([&] { return SettingsScreenDrawn(game, window); })) << "settings screen not drawn";
  // Enter confirms the settings screen. It is sent again while that screen
  // is still up: on a busy machine a key can arrive before the window takes
  // input and be lost.
  int x = 0, y = 0;
  bool menus = false;
  for (int tries = 0; tries < kTimeoutMs / 3000 && !menus; ++tries) {
    Window current;
    if (FindWindow(game, current) && current.w == 600 && current.h == 400) {
      Shell("xdotool key --window " + current.id + " Return");
    }
    menus = WaitFor([&] { return ExitButtonShown(game, x, y); }, 3000);
  }
  EXPECT_TRUE(menus) << "start screen not reached";
  Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 click 1");
  return game.Wait(kTimeoutMs);
}

bool HaveXServer() {
  return std::getenv("DISPLAY") && Shell("command -v xdotool; command -v import").find("import") != std::string::npos;
}

}  // namespace

TEST(EndToEnd, FirstStartSettingsMenusAndExit) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  ASSERT_FALSE(fs::exists(game.SaveDir()));
  EXPECT_EQ(PlayToTheMenusAndQuit(game), 0);

  EXPECT_NE(ReadFile(game.StdoutPath()).find("Settings.ini doesn't exist. Writing new one. (1)"), std::string::npos);
  for (const char* folder : {"Settings", "Database", "Tracks"}) EXPECT_TRUE(fs::is_directory(game.SaveDir() + folder));
  EXPECT_GT(fs::file_size(game.SaveDir() + "Database/QB.db"), 0u);
  // Confirming rewrote the settings from the screen: the listed resolution
  // and the defaults it showed.
  const std::string settings = ReadFile(game.SaveDir() + "Settings/Settings.ini");
  EXPECT_NE(settings.find("screenw="), std::string::npos) << settings;
  EXPECT_NE(settings.find("fullscreen=1\r\nlanguage=en\r\ndetail=1\r\ndebug=0\r\n"), std::string::npos) << settings;
  EXPECT_FALSE(fs::exists(game.LogPath())) << "no log while debug is 0";
}

// Also a damaged installation: the announcer's voices and the weapon
// pictures are missing; the game says so in the log and plays on.
TEST(EndToEnd, DebugRunWritesTheWholeLog) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game({"Media/Sounds/Voice", "Media/Weapons"});
  fs::create_directories(game.SaveDir() + "Settings");
  std::ofstream(game.SaveDir() + "Settings/Settings.ini", std::ios::binary)
      << "screenw=800\r\nscreenh=600\r\nbitdepth=32\r\nhertz=60\r\nfullscreen=0\r\nlanguage=de\r\ndetail=0\r\n"
         "debug=1\r\n";
  EXPECT_EQ(PlayToTheMenusAndQuit(game), 0);

  const std::string log = ReadFile(game.LogPath());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.rfind("Logging started\r\n", 0), 0u);
  const std::vector<std::string> inOrder = {
      "Load Language file\r\n", "AudioDriver: ", "Loading sound: Skin/Sounds/Click.ogg\r\n",
      "WARNING! >>>>>>>>>>>> Cannot see sound: Media/Sounds/Voice/bomb.ogg\r\n",
      "WARNING! >>>>>>>>>>>> Cannot see image: Media\\Weapons\\Shield.png\r\n",
      "Loading image: Media/Interface/PadLock.png\r\n", "Searching For M : Quorbit Synth Ensemble\r\n",
      "ExitButton\r\n", "End Program\r\n"};
  size_t at = 0;
  for (const std::string& line : inOrder) {
    const size_t found = log.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(log.substr(log.size() - 13), "End Program\r\n") << "the log is complete";
  EXPECT_EQ(ReadFile(game.SaveDir() + "Settings/Settings.ini").find("language=de\r\ndetail=0\r\ndebug=1\r\n") ==
                std::string::npos,
            false);
}
