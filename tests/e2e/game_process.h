#pragma once
// The real game executable run by end-to-end tests: a folder of its own with
// the data folder linked in, its own Engine.ini pointing the save folder
// into it, and a link to the built executable so that its log lands there.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

class GameProcess {
public:
  // leaveOut: entries of the data folder ("Languages", "Media/Weapons") that
  // the game's folder lacks.
  explicit GameProcess(const std::vector<std::string>& leaveOut = {});
  ~GameProcess();  // kills the game if it still runs, removes the folder
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  const std::string& Folder() const { return folder_; }   // ends with "/"
  const std::string& SaveDir() const { return saveDir_; }  // ends with "/"
  // The log of the last run started (the game names it after its process).
  std::string LogPath() const { return saveDir_ + "quorbit-" + std::to_string(lastPid_) + ".log"; }
  std::string StdoutPath() const { return folder_ + "stdout.txt"; }
  std::string StderrPath() const { return folder_ + "stderr.txt"; }
  // Engine.ini's "saveloc" line is set to this value instead.
  void SetSaveLoc(const std::string& value);
  // Adds "key=value" to the end of its Engine.ini: the game reads the last
  // line of a key, so this one wins.
  void SetEngineValue(const std::string& key, const std::string& value);

  // withDisplay false runs it without an X server: no DISPLAY, and SDL's
  // offscreen driver asked for, as headless runs do. HOME is the game's
  // folder, so the documents folder lies inside it.
  void Start(bool withDisplay = true);
  // Runs it with DISPLAY set to this (one that does not exist, say).
  void StartOnDisplay(const std::string& display);
  // Sends a signal to the running game.
  void Signal(int signal);
  // The exit status, or -1 when it did not end within timeoutMs.
  int Wait(int timeoutMs);
  bool Running();
  pid_t Pid() const { return pid_; }

private:
  // display: nullptr keeps the test's DISPLAY; "" runs offscreen.
  void Launch(const char* display);

  std::string folder_;
  std::string saveDir_;
  pid_t pid_ = -1;
  pid_t lastPid_ = -1;
};

// Runs a shell command; its standard output.
std::string Shell(const std::string& command);

// Deadlines only: a loaded machine may be slow, a broken game never gets there.
inline constexpr int kTimeoutMs = 60000;

// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);
// Polls condition every 100 ms until it holds (true) or the time is up (false).
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kTimeoutMs);

// A window on the X screen: its id and geometry.
struct Window {
  std::string id;
  int x = 0, y = 0, w = 0, h = 0;
};
// The game's window once it is mapped (found by process: other tests may
// show windows of their own on the same screen).
bool FindWindow(const GameProcess& game, Window& window);
