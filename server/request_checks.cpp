#include "server/request_checks.h"

#include <vector>

namespace leaderboard {

namespace {

// Decodes one code point at text[at]; advances at. None when malformed.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((lead & 0xe0) == 0xc0) {
    extra = 1, value = lead & 0x1f, least = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    extra = 2, value = lead & 0x0f, least = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    extra = 3, value = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[at++]);
    if ((next & 0xc0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3f);
  }
  if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return std::nullopt;
  return value;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

bool IsSpace(char32_t c) {
  return c == 0x20 || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x202f || c == 0x205f ||
         c == 0x3000;
}

bool IsLineSeparator(char32_t c) { return c == 0x2028 || c == 0x2029; }

// Unicode's format characters (general category Cf): invisible, and some
// (the bidirectional controls) reorder the text around them.
bool IsFormat(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},   {0x06dd, 0x06dd},   {0x070f, 0x070f},
      {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x180e, 0x180e},   {0x200b, 0x200f},   {0x202a, 0x202e},
      {0x2060, 0x2064},   {0x2066, 0x206f},   {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd},
      {0x110cd, 0x110cd}, {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001},
      {0xe0020, 0xe007f},
  };
  for (const Range& range : kRanges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> CleanDriverName(std::string_view name) {
  struct Character {
    char32_t code;
    size_t begin, end;  // bytes in name
  };
  std::vector<Character> characters;
  for (size_t at = 0; at < name.size();) {
    const size_t begin = at;
    const std::optional<char32_t> c = NextCodePoint(name, at);
    if (!c || IsControl(*c) || IsLineSeparator(*c) || IsFormat(*c) || *c == U',') return std::nullopt;
    characters.push_back({*c, begin, at});
    // Far past any name with spaces round it: no need to read further.
    if (characters.size() > 4 * kDriverMaxChars) return std::nullopt;
  }
  size_t first = 0;
  size_t last = characters.size();
  while (first < last && IsSpace(characters[first].code)) ++first;
  while (last > first && IsSpace(characters[last - 1].code)) --last;
  const size_t count = last - first;
  if (count < kDriverMinChars || count > kDriverMaxChars) return std::nullopt;
  return std::string(name.substr(characters[first].begin, characters[last - 1].end - characters[first].begin));
}

bool IsValidTrackName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  int count = 0;
  for (size_t at = 0; at < name.size();) {
    const std::optional<char32_t> c = NextCodePoint(name, at);
    // The game refuses C0 controls and DEL; C1 code points are let through as
    // it lets them through.
    if (!c || *c < 0x20 || *c == 0x7f || *c == U'/' || *c == U'\\') return false;
    if (++count > kTrackMaxChars) return false;
  }
  return true;
}

std::optional<std::int64_t> ParseRaceTime(std::string_view text) {
  // Ten digits already exceed the range: longer texts cannot overflow below.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < kMinRaceTimeMs || value > kMaxRaceTimeMs) return std::nullopt;
  return value;
}

}  // namespace leaderboard
