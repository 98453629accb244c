#include "common/colour.h"

#include <array>

#include "platform/random.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;  // a stray character reads as 0 rather than failing the colour
}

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
