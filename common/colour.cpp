#include "common/colour.h"

#include <array>
#include <cstdint>

#include "platform/random.h"

namespace {

// The value of every character as a hex digit: every explosion and puff of
// smoke reads a colour. A stray character reads as 0 rather than failing
// the colour.
constexpr std::array<uint8_t, 256> kHexDigits = [] {
  std::array<uint8_t, 256> digits{};
  for (int c = '0'; c <= '9'; ++c) digits[static_cast<size_t>(c)] = static_cast<uint8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) digits[static_cast<size_t>(c)] = static_cast<uint8_t>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) digits[static_cast<size_t>(c)] = static_cast<uint8_t>(c - 'A' + 10);
  return digits;
}();

int HexDigit(char c) { return kHexDigits[static_cast<unsigned char>(c)]; }

int HexByte(std::string_view two) { return HexDigit(two[0]) * 16 + HexDigit(two[1]); }

}  // namespace

void ColourToRGB(std::string_view colour, int& r, int& g, int& b) {
  if (colour.size() > 6) colour.remove_prefix(3);
  if (colour.size() < 6) return;
  r = HexByte(colour.substr(0, 2));
  g = HexByte(colour.substr(2, 2));
  b = HexByte(colour.substr(4, 2));
}

std::string RandomColour() {
  static constexpr std::array<const char*, 8> kColours = {"$FFFF0000", "$FF00FF00", "$FF0066FF", "$FFFFFF00",
                                                          "$FF00FFFF", "$FFFF66FF", "$FFFF9900", "$FF6600FF"};
  return kColours[static_cast<size_t>(plat::FxRandom().Rand(1, 8) - 1)];
}
