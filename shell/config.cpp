#include "shell/config.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <limits>
#include <optional>

#include "shell/globals.h"
#include "shell/log.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Contains(const std::string& text, const std::string& part) {
  return !part.empty() && text.find(part) != std::string::npos;
}

// Data paths are relative to g_DataDir; save-folder paths are already whole.
std::string ResolvePath(std::string_view path) {
  const std::string p(path);
  if (!Contains(p, g_DataDir) && !Contains(p, g_SaveDir)) return g_DataDir + p;
  return p;
}

// The value text of the last line whose first key-length characters equal the
// key (ignoring case). The key is followed by one separator character of any
// kind and the value runs, untrimmed, to the end of the line; in lower case
// unless asWritten.
std::optional<std::string> FindValue(std::string_view path, std::string_view key, bool asWritten = false) {
  const std::string file = ResolvePath(path);
  const std::string k = Lower(key);
  LogWrite("Load variable: " + k);
  std::ifstream in(file, std::ios::binary);
  std::optional<std::string> value;
  if (!in) {
    LogWrite("Could not open file: " + file + ": " + k);
  } else {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::string lower = Lower(line);
      if (lower.compare(0, k.size(), k) == 0 && lower.size() >= k.size()) {
        const std::string& from = asWritten ? line : lower;
        value = from.size() > k.size() + 1 ? from.substr(k.size() + 1) : std::string();
      }
    }
  }
  if (!value) LogWrite("Could not load variable: " + k);
  return value;
}

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Only plain decimal notation counts: no hexadecimal, "inf" or "nan".
  const size_t start = i;
  size_t end = SkipDigits(text, i);
  bool digits = end > start;
  if (end < text.size() && text[end] == '.') {
    const size_t fractionEnd = SkipDigits(text, end + 1);
    digits = digits || fractionEnd > end + 1;
    end = fractionEnd;
  }
  if (!digits) return 0.0;
  bool negativeExponent = false;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) negativeExponent = text[e++] == '-';
    const size_t exponentEnd = SkipDigits(text, e);
    if (exponentEnd > e) end = exponentEnd;  // "12e" reads as 12
  }
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

float LoadVariable(std::string_view path, std::string_view key, float minimum, float maximum) {
  const auto text = FindValue(path, key);
  // Clamped before narrowing, so a huge number cannot overflow the float.
  double value = text ? ParseLeadingNumber(*text) : 0.0;
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return static_cast<float>(value);
}

std::string LoadStringVariable(std::string_view path, std::string_view key) {
  return FindValue(path, key).value_or("");
}

std::string LoadStringVariableAsWritten(std::string_view path, std::string_view key) {
  return FindValue(path, key, true).value_or("");
}

std::string SaveDirFromSaveLoc(std::string_view saveloc) {
  const auto first = saveloc.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  std::string dir(saveloc.substr(first, saveloc.find_last_not_of(" \t\r\n") - first + 1));
  if (dir.size() < 4) return "";
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir;
}

std::string SettingsIniPath() { return g_SaveDir + "Settings/Settings.ini"; }
std::string EngineIniPath() { return g_DataDir + "Settings/Engine.ini"; }
