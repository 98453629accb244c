/*
 * Reads single values from ini-style files, where each line is a key, one separator character and
 * a value, and writes the default Settings.ini. LoadVariable and LoadStringVariable both go
 * through FindValue. FindValue resolves the path against the data folder, scans every line without
 * regard to case and keeps the last match. LoadVariable then parses a leading number and clamps
 * it. WriteDefaultSettings replaces Settings.ini in the save folder with fixed lines ending in CR
 * LF.
 */
#include "app/config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/globals.h"
#include "app/log.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A path containing neither g_DataDir nor g_SaveDir is taken as relative to the data folder, so
// "Settings/Engine.ini" becomes g_DataDir + "Settings/Engine.ini". SettingsIniPath's result
// contains g_SaveDir and passes through unchanged.
std::string ResolvePath(std::string_view path) {
  const std::string p(path);
  const bool hasData = !g_DataDir.empty() && p.find(g_DataDir) != std::string::npos;
  const bool hasSave = !g_SaveDir.empty() && p.find(g_SaveDir) != std::string::npos;
  if (!hasData && !hasSave) return g_DataDir + p;
  return p;
}

// The text after the separator of the last line matching the key, lower-cased.
std::optional<std::string> FindValue(std::string_view path, std::string_view key) {
  const std::string file = ResolvePath(path);
  const std::string k = Lower(key);
  LogWrite("Load variable: " + k);
  // Opened for reading and writing, as a read-only file counts as unreadable.
  std::ifstream in(file, std::ios::binary);
  std::ofstream probe(file, std::ios::binary | std::ios::app);
  std::optional<std::string> value;
  if (!in || !probe) {
    LogWrite("Could not open file: " + file + ": " + k);
  } else {
    std::string line;
    while (std::getline(in, line)) {
      // Dropping the CR lets lines written with CR LF endings, as WriteDefaultSettings writes
      // them, match and return values without a trailing '\r'.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::string lower = Lower(line);
      // A line matches when it starts with the key in any case; the scan goes on to the end, so a
      // later matching line overrides an earlier one.
      if (lower.size() >= k.size() && lower.compare(0, k.size(), k) == 0) {
        // One character after the key is skipped as the separator: "screenw=800" with key
        // "screenw" gives "800", while "screenw=" or "screenw" gives an empty value that still
        // counts as found.
        value = lower.size() > k.size() + 1 ? lower.substr(k.size() + 1) : std::string();
      }
    }
  }
  if (!value) LogWrite("Could not load variable: " + k);
  return value;
}

// Longest leading decimal number after leading spaces; 0 when there is none.
float ParseLeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const char* start = text.c_str() + i;
  char* end = nullptr;
  const double v = std::strtod(start, &end);
  // Text with no number, such as "abc", leaves end at start and gives 0; " 60hz" gives 60.
  if (end == start) return 0.0f;
  return static_cast<float>(v);
}

}  // namespace

float LoadVariable(std::string_view path, std::string_view key, float minimum, float maximum) {
  const auto text = FindValue(path, key);
  // A value that is found but not numeric gives 0 just like a missing one, so with [800, 12000]
  // both "abc" and an absent key end at 800, while "1024" stays 1024.
  float value = text ? ParseLeadingNumber(*text) : 0.0f;
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}

std::string LoadStringVariable(std::string_view path, std::string_view key) {
  return FindValue(path, key).value_or("");
}

std::string SettingsIniPath() { return g_SaveDir + "Settings/Settings.ini"; }
std::string EngineIniPath() { return g_DataDir + "Settings/Engine.ini"; }

void WriteDefaultSettings() {
  std::ofstream out(SettingsIniPath(), std::ios::binary | std::ios::trunc);
  // When the file cannot be created, nothing is written and no error is reported.
  if (!out) return;
  for (const char* line : {"screenw=800", "screenh=600", "bitdepth=32", "hertz=60", "fullscreen=1", "language=en",
                           "detail=1", "debug=0"}) {
    out << line << "\r\n";
  }
}
