#include "shell/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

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

std::string DefaultLogPath() {
  std::string path = plat::ExecutablePath();
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path + ".log";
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
