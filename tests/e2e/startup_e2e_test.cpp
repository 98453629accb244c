// The real program under an X server (scripts/test starts Xvfb), driven with
// xdotool and watched through screenshots of the root window.
#include <gtest/gtest.h>

#include <signal.h>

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
#include "progress/sqliter.h"
#include "tests/e2e/game_process.h"
#include "tests/e2e/menu_clicks.h"

namespace fs = std::filesystem;

namespace {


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

// Starts the game, confirms the settings screen with Enter and waits for the
// menus; (x, y) is then the exit button's middle on the screen.
bool PlayToTheMenus(GameProcess& game, int& x, int& y) {
  game.Start();
  Window window;
  EXPECT_TRUE(WaitFor([&] { return FindWindow(game, window); })) << "no window";
  EXPECT_EQ(window.w, 600);
  EXPECT_EQ(window.h, 400);
  EXPECT_TRUE(WaitFor([&] { return SettingsScreenDrawn(game, window); })) << "settings screen not drawn";
  // Enter confirms the settings screen. It is sent again while that screen
  // is still up: on a busy machine a key can arrive before the window takes
  // input and be lost.
  bool menus = false;
  for (int tries = 0; tries < kTimeoutMs / 3000 && !menus; ++tries) {
    Window current;
    if (FindWindow(game, current) && current.w == 600 && current.h == 400) {
      Shell("xdotool key --window " + current.id + " Return");
    }
    menus = WaitFor([&] { return ExitButtonShown(game, x, y); }, 3000);
  }
  EXPECT_TRUE(menus) << "start screen not reached";
  return menus;
}

// The same, then quits with the exit button. The exit status.
int PlayToTheMenusAndQuit(GameProcess& game) {
  int x = 0, y = 0;
  PlayToTheMenus(game, x, y);
  Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 click 1");
  return game.Wait(kTimeoutMs);
}

// Settings for a run that writes the log: an 800x600 window, the first
// language, low detail.
void WriteDebugSettings(const GameProcess& game) {
  fs::create_directories(game.SaveDir() + "Settings");
  std::ofstream(game.SaveDir() + "Settings/Settings.ini", std::ios::binary)
      << "screenw=800\r\nscreenh=600\r\nbitdepth=32\r\nhertz=60\r\nfullscreen=0\r\nlanguage=en\r\ndetail=0\r\n"
         "debug=1\r\n";
}

// The database is whole and readable after the game ended: no journal left
// behind, the integrity check passes, the options row is there.
void ExpectDatabaseIntact(const GameProcess& game) {
  const std::string path = game.SaveDir() + "Database/QB.db";
  EXPECT_FALSE(fs::exists(path + "-journal"));
  EXPECT_FALSE(fs::exists(path + "-wal"));
  TSQLiter db;
  ASSERT_EQ(db.Open(path, 1), 0);
  // The starting database stores the pause key as text ("27" and a line
  // feed, as the original data has it), which the check notes; anything else
  // it reports is damage.
  TSQLStatement check = db.PrepareQuery("PRAGMA integrity_check");
  int rows = 0;
  while (db.StepQuery(check) == 100) {
    ++rows;
    const std::string row = db.P(check, "integrity_check");
    EXPECT_TRUE(row == "ok" || row == "TEXT value in options.keypause") << row;
  }
  EXPECT_GT(rows, 0);
  db.FinalizeQuery(check);
  TSQLStatement options = db.PrepareQuery("SELECT COUNT(*) AS n FROM options");
  ASSERT_EQ(db.StepQuery(options), 100);
  EXPECT_EQ(db.P(options, "n"), "1");
  db.FinalizeQuery(options);
  db.Close();
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Sends the signal and times the game's end: its exit status, or -1 when it
// did not end within 2 seconds.
int SignalAndWait(GameProcess& game, int signal, double& seconds) {
  const auto sent = std::chrono::steady_clock::now();
  game.Signal(signal);
  const int status = game.Wait(2000);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  return status;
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

// A quit signal ends the program from every loop within a frame: the
// database closed and whole, the log's last line naming the signal, status 0.
TEST(EndToEnd, SigtermDuringARaceEndsCleanly) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  WriteDebugSettings(game);
  int x = 0, y = 0;
  ASSERT_TRUE(PlayToTheMenus(game, x, y));
  Window window;
  ASSERT_TRUE(FindWindow(game, window));
  const bool racing = StartRaceFromTheMenus(game, window);
  ASSERT_TRUE(racing) << "the race did not start";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  double seconds = 0;
  EXPECT_EQ(SignalAndWait(game, SIGTERM, seconds), 0);
  EXPECT_LT(seconds, 2.0);
  const std::string log = ReadFile(game.LogPath());
  EXPECT_NE(log.find("RaceEngine Finished\r\n"), std::string::npos) << "the race loop unwound";
  EXPECT_TRUE(EndsWith(log, "\nEnd Program: SIGTERM\r\n")) << log.substr(log.size() > 300 ? log.size() - 300 : 0);
  ExpectDatabaseIntact(game);
}

TEST(EndToEnd, SigintOnTheSettingsScreenEndsCleanly) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  game.Start();
  Window window;
  ASSERT_TRUE(WaitFor([&] { return FindWindow(game, window); })) << "no window";
  ASSERT_TRUE(WaitFor([&] { return SettingsScreenDrawn(game, window); })) << "settings screen not drawn";
  const std::string settings = ReadFile(game.SaveDir() + "Settings/Settings.ini");
  double seconds = 0;
  EXPECT_EQ(SignalAndWait(game, SIGINT, seconds), 0);
  EXPECT_LT(seconds, 2.0);
  EXPECT_EQ(ReadFile(game.SaveDir() + "Settings/Settings.ini"), settings) << "not confirmed: not rewritten";
  ExpectDatabaseIntact(game);
}

TEST(EndToEnd, SighupOnTheStartScreenEndsCleanly) {
  if (!HaveXServer()) GTEST_SKIP() << "needs an X server, xdotool and ImageMagick";
  GameProcess game;
  WriteDebugSettings(game);
  int x = 0, y = 0;
  ASSERT_TRUE(PlayToTheMenus(game, x, y));
  double seconds = 0;
  EXPECT_EQ(SignalAndWait(game, SIGHUP, seconds), 0);
  EXPECT_LT(seconds, 2.0);
  const std::string log = ReadFile(game.LogPath());
  EXPECT_TRUE(EndsWith(log, "\nEnd Program: SIGHUP\r\n")) << log.substr(log.size() > 300 ? log.size() - 300 : 0);
  ExpectDatabaseIntact(game);
}

// An X display that does not exist: a clear line on standard error and a
// failed exit, soon, instead of an invisible game.
TEST(EndToEnd, DisplayThatDoesNotExistEndsWithAMessage) {
  GameProcess game;
  const auto started = std::chrono::steady_clock::now();
  game.StartOnDisplay(":4719");
  const int status = game.Wait(5000);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_NE(status, -1) << "still running after 5 s";
  EXPECT_NE(status, 0);
  EXPECT_LT(seconds, 5.0);
  const std::string err = ReadFile(game.StderrPath());
  EXPECT_NE(err.find("Quorbit: no display: cannot open the X display \":4719\""), std::string::npos) << err;
  EXPECT_NE(err.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << err;
}
