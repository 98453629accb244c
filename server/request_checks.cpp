#include "server/request_checks.h"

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

}  // namespace

bool IsValidDriverName(std::string_view name) {
  int count = 0;
  for (size_t at = 0; at < name.size();) {
    const std::optional<char32_t> c = NextCodePoint(name, at);
    if (!c || IsControl(*c) || *c == U',') return false;
    if (++count > kDriverMaxChars) return false;
  }
  return count >= kDriverMinChars;
}

bool IsValidTrackName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  // Counted and checked as the game does, byte by byte: a byte that is not a
  // UTF-8 continuation starts a character.
  int count = 0;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\') return false;
    if ((byte & 0xc0) != 0x80) ++count;
  }
  return count <= kTrackMaxChars;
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
