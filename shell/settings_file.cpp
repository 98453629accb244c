#include <fstream>
#include <string>
#include <vector>

#include "shell/config.h"

void WriteSettingsFile(const std::vector<std::string>& lines) {
  std::ofstream out(SettingsIniPath(), std::ios::binary | std::ios::trunc);
  if (!out) return;
  for (const std::string& line : lines) out << line << "\r\n";
}

void WriteDefaultSettings() {
  WriteSettingsFile({"screenw=800", "screenh=600", "bitdepth=32", "hertz=60", "fullscreen=1", "language=en",
                     "detail=1", "debug=0"});
}
