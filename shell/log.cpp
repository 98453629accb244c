#include "shell/log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "shell/globals.h"

namespace {

struct LogState {
  bool enabled = false;
  bool opened = false;
  std::string path;
  std::ofstream file;
  std::function<void(const std::string&)> hook;
};

LogState& State() {
  static LogState state;
  return state;
}

// The executable's name without its folder and extension ("quorbit").
std::string ProgramName() {
  std::string name = plat::ExecutablePath();
  if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? "quorbit" : name;
}

// In the save folder, one file per running copy ("quorbit-4711.log"): the
// folder beside an installed executable is not the player's to write, and
// two copies sharing one file would cut each other's lines.
std::string DefaultLogPath() {
  std::string folder = g_SaveDir;
  if (folder.empty()) {
    folder = plat::ExecutablePath();
    const auto slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  }
  return folder + ProgramName() + "-" + std::to_string(::getpid()) + ".log";
}

// Keeps the newest logs of earlier runs beside this one's, so that the save
// folder does not fill with a file per run.
void RemoveOldLogs(const std::string& path) {
  constexpr size_t kKept = 9;
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string prefix = ProgramName() + "-";
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> logs;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.rfind(prefix, 0) != 0 || !name.ends_with(".log")) continue;
    const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - 4);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    std::error_code timeError;
    logs.emplace_back(std::filesystem::last_write_time(it->path(), timeError), it->path());
  }
  if (logs.size() <= kKept) return;
  std::sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = kKept; i < logs.size(); ++i) std::filesystem::remove(logs[i].second, error);
}

// The log file's name in the save folder, used when the folder beside the
// executable cannot be written (an installed game).
std::string SaveFolderLogPath(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return g_SaveDir + (slash == std::string::npos ? path : path.substr(slash + 1));
}

// Opens the log file for the run's first line. When it falls back to the
// save folder, or to none, the first line (to standard output too) says so.
void OpenLogFile(LogState& s) {
  s.opened = true;
  const std::string wanted = LogFilePath();
  if (wanted == DefaultLogPath()) RemoveOldLogs(wanted);
  s.file.open(wanted, std::ios::binary | std::ios::trunc);
  if (s.file) return;
  s.file.clear();
  const std::string fallback = g_SaveDir.empty() ? std::string() : SaveFolderLogPath(wanted);
  if (!fallback.empty() && fallback != wanted) {
    s.file.open(fallback, std::ios::binary | std::ios::trunc);
    if (s.file) {
      s.path = fallback;
      const std::string line = "Log file: " + fallback + " (" + wanted + " cannot be written)\r\n";
      s.file << line;
      std::cout << line;
      return;
    }
    s.file.clear();
  }
  std::cout << "Log file: none (" << wanted << " cannot be written)\r\n";
}

}  // namespace

void SetLogFilePath(std::string path) {
  LogState& s = State();
  s.path = std::move(path);
  s.file.close();
  s.opened = false;
}

std::string LogFilePath() {
  LogState& s = State();
  if (s.path.empty()) s.path = DefaultLogPath();
  return s.path;
}

void LogWrite(std::string_view text, int flags) {
  LogState& s = State();
  if (!s.enabled) return;
  // A log that cannot be created anywhere still goes to stdout.
  if (!s.opened) OpenLogFile(s);
  if (flags & kLogNotify) plat::Notify(text, (flags & kLogError) != 0);
  std::string line;
  if (flags & kLogError) line = "Error: ";
  line += text;
  if (!(flags & kLogNoNewline)) line += "\r\n";
  if (s.file) s.file << line << std::flush;
  std::cout << line << std::flush;
  if (s.hook) s.hook(line);
}

void LogProblem(std::string_view text) {
  if (State().enabled) {
    LogWrite(text, kLogError);
  } else {
    // stdio keeps no error state, so one failed write cannot silence later ones.
    std::fprintf(stderr, "Error: %.*s\n", static_cast<int>(text.size()), text.data());
  }
}

void LogEnable(int on, std::function<void(const std::string&)> hook) {
  if (on == 0) LogWrite("Logging stopped");
  State().enabled = on != 0;
  State().hook = std::move(hook);
  if (on != 0) LogWrite("Logging started");
}
