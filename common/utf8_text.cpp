/*
 * Tells start bytes by their top two bits: only 10xxxxxx continuation bytes do not start a code
 * point.
 */
#include "common/utf8_text.h"

namespace {

bool StartsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

int CodePointCount(std::string_view text) {
  int n = 0;
  for (const char c : text) n += StartsCodePoint(c) ? 1 : 0;
  return n;
}

std::string FirstCodePoints(std::string_view text, int count) {
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // The cut falls just before the start byte of character count+1, so a count of 0 gives "".
    if (StartsCodePoint(text[i]) && seen++ == count) return std::string(text.substr(0, i));
  }
  return std::string(text);
}
