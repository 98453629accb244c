/*
 * Builds a throwaway folder under the temp directory for each GameProcess, fills it with links
 * into the data folder, writes its own Engine.ini, and places the built executable there. Launch
 * forks and execs that copy with its working folder, output files and environment pinned to the
 * folder. Wait and Running poll the child with waitpid, and the destructor kills a child still
 * running before deleting the folder. SetSaveLoc rewrites Engine.ini from scratch, so
 * SetEngineValue lines only last if added after it. Free helpers run shell commands, read files,
 * poll conditions and find the game's window through xdotool.
 */
#include "tests/e2e/game_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Exact match only: "Media" is not listed by an entry "Media/Weapons".
bool Listed(const std::vector<std::string>& list, const std::string& item) {
  for (const std::string& entry : list) {
    if (entry == item) return true;
  }
  return false;
}

// Links the entries of a data folder one by one, except those left out.
void LinkData(const fs::path& from, const std::string& to, const std::string& prefix,
              const std::vector<std::string>& leaveOut) {
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const std::string name = prefix + entry.path().filename().string();
    if (Listed(leaveOut, name)) continue;
    bool partial = false;
    // rfind at 0 is a prefix test: with "Media/Weapons/X" left out, entry "Media/Weapons" becomes
    // a real folder and its other children are linked one by one.
    for (const std::string& left : leaveOut) partial = partial || left.rfind(name + "/", 0) == 0;
    if (partial) {
      // to ends with "/" and name carries the prefix, so each level nests under the game's folder.
      fs::create_directories(to + name);
      LinkData(entry.path(), to, name + "/", leaveOut);
    } else {
      fs::create_symlink(entry.path(), to + name);
    }
  }
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& leaveOut) {
  // The pid keeps parallel test processes apart; the counter keeps several games within one
  // process apart.
  static int counter = 0;
  folder_ = (fs::temp_directory_path() /
             ("quorbit-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
                .string() +
            "/";
  // Clears leftovers from an earlier run that got the same pid and counter.
  fs::remove_all(folder_);
  fs::create_directories(folder_ + "Settings");
  // Capitals and no final separator in "saveloc": the game keeps the case
  // and adds the separator.
  saveDir_ = folder_ + "Save/";
  // The same split as LinkData, at the top level: link whole unless something below is left out.
  for (const char* sub : {"Media", "Skin", "Languages"}) {
    if (Listed(leaveOut, sub)) continue;
    bool partial = false;
    for (const std::string& left : leaveOut) partial = partial || left.rfind(std::string(sub) + "/", 0) == 0;
    if (partial) {
      fs::create_directories(folder_ + sub);
      LinkData(fs::path(QUORBIT_DATA_DIR) / sub, folder_, std::string(sub) + "/", leaveOut);
    } else {
      fs::create_directory_symlink(fs::path(QUORBIT_DATA_DIR) / sub, folder_ + sub);
    }
  }
  // Must come before any SetEngineValue, since it truncates Engine.ini.
  SetSaveLoc(folder_ + "Save");
  // The tournament list heads the track table, as in the installed game.
  if (!Listed(leaveOut, "Settings/Tournaments.ini")) {
    // Settings is a real folder holding only this link and the rewritten Engine.ini.
    fs::create_symlink(fs::path(QUORBIT_DATA_DIR) / "Settings" / "Tournaments.ini", folder_ + "Settings/Tournaments.ini");
  }
  std::error_code ec;
  // The error_code form keeps a failed hard link (another filesystem, say) from throwing, so the
  // copy below runs instead.
  fs::create_hard_link(fs::path(QUORBIT_BINARY_DIR) / "quorbit", folder_ + "quorbit", ec);
  if (ec) fs::copy_file(fs::path(QUORBIT_BINARY_DIR) / "quorbit", folder_ + "quorbit");
}

void GameProcess::SetSaveLoc(const std::string& value) {
  std::ifstream engine(fs::path(QUORBIT_DATA_DIR) / "Settings" / "Engine.ini", std::ios::binary);
  std::ofstream own(folder_ + "Settings/Engine.ini", std::ios::binary | std::ios::trunc);
  std::string line;
  while (std::getline(engine, line)) {
    // getline keeps the "\r" of a CRLF line, so adding "\r" here keeps the replaced line CRLF like
    // the rest; a file with no saveloc line gets none.
    if (line.rfind("saveloc=", 0) == 0) line = "saveloc=" + value + "\r";
    own << line << "\n";
  }
}

void GameProcess::SetEngineValue(const std::string& key, const std::string& value) {
  // The temporary stream closes at the end of the statement, so the line is on disk before the
  // game starts.
  std::ofstream(folder_ + "Settings/Engine.ini", std::ios::binary | std::ios::app) << key << "=" << value << "\r\n";
}

GameProcess::~GameProcess() {
  if (Running()) {
    // waitpid after SIGKILL reaps the child so it stays no zombie.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ec;
  // The error_code form keeps the destructor from throwing.
  fs::remove_all(folder_, ec);
}

void GameProcess::Start(bool withDisplay) { Launch(withDisplay ? nullptr : ""); }

void GameProcess::StartOnDisplay(const std::string& display) { Launch(display.c_str()); }

void GameProcess::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

void GameProcess::Launch(const char* display) {
  const std::string exe = folder_ + "quorbit";
  const std::string out = StdoutPath();
  const std::string err = StderrPath();
  // lastPid_ outlives the reset of pid_ in Wait, so LogPath still names the finished run's log.
  pid_ = fork();
  lastPid_ = pid_;
  if (pid_ == 0) {
    // 126 for a setup failure and 127 for a failed exec reach the test as exit statuses through
    // Wait.
    if (chdir(folder_.c_str()) != 0) _exit(126);
    if (!freopen(out.c_str(), "w", stdout)) _exit(126);
    if (!freopen(err.c_str(), "w", stderr)) _exit(126);
    // Non-empty sets DISPLAY, empty runs offscreen, nullptr leaves the inherited DISPLAY as it is.
    if (display && *display) {
      setenv("DISPLAY", display, 1);
    } else if (display) {
      unsetenv("DISPLAY");
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    setenv("HOME", folder_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // OpenAL Soft's null backend: sound runs without an audio device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Leak reports of sanitized builds would otherwise change the exit status.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

int GameProcess::Wait(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      // Death by signal is mapped shell-style: SIGKILL (9) gives 128 + 9 = 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

// A WNOHANG waitpid that sees the exit reaps the child, so use Wait when the exit status matters.
bool GameProcess::Running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

std::string Shell(const std::string& command) {
  std::string output;
  // stderr is not captured; the test's stderr gets it unless the command redirects it.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file leaves the stream failed, which yields "".
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    // With a timeout of 0 or less the condition is never called and the result is false.
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool FindWindow(const GameProcess& game, Window& window) {
  // Only the first id in the output is used.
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
    // "WIDTH=800" gives key "WIDTH" and value 800.
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") window.x = value;
    if (key == "Y") window.y = value;
    if (key == "WIDTH") window.w = value;
    if (key == "HEIGHT") window.h = value;
  }
  return window.w > 0;
}
