/*
 * Turns key=value lines into the settings file text, ending each line with CR LF, and replaces the
 * file at SettingsIniPath in one write. A line holding CR or LF is logged and left out, so that it
 * cannot split into extra entries.
 */
#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/config.h"
#include "shell/log.h"

bool WriteSettingsFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) {
      // The key is the text before the first '='. With no '=', substr(0, npos) puts the whole line
      // in the message.
      LogProblem("Settings.ini: the value of " + line.substr(0, line.find('=')) +
                 " holds a line break and was left out");
      continue;
    }
    text += line + "\r\n";
  }
  const std::string path = SettingsIniPath();
  if (!plat::ReplaceFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    LogProblem("Could not write " + path + "; the settings stay as they were");
    return false;
  }
  return true;
}

bool WriteDefaultSettings() {
  return WriteSettingsFile({"screenw=800", "screenh=600", "bitdepth=32", "hertz=60", "fullscreen=1", "language=en",
                            "detail=1", "debug=0"});
}
