/*
 * Parses six-digit hex colour strings and shades colours toward white or black by linear mixing.
 */
#include "gui/colour.h"

#include <algorithm>

namespace gui {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // −1 marks a non-hex character, which makes ParseRgb reject the whole string.
  return -1;
}
}  // namespace

std::optional<Rgb> ParseRgb(std::string_view text) {
  if (!text.empty() && (text.front() == '#' || text.front() == '$')) text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  int v[6];
  for (int i = 0; i < 6; ++i) {
    v[i] = HexDigit(text[i]);
    if (v[i] < 0) return std::nullopt;
  }
  // For example, "#FF8000" gives (255, 128, 0).
  return Rgb{v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]};
}

Rgb Shade(Rgb colour, float amount) {
  amount = std::clamp(amount, -1.0f, 1.0f);
  auto mix = [amount](int c) {
    float target = amount > 0 ? 255.0f : 0.0f;
    float a = amount > 0 ? amount : -amount;
    // Each channel moves by |amount| of its distance to the target and is truncated. Shade((100,
    // 100, 100), 0.5) gives (177, 177, 177).
    return static_cast<int>(c + (target - c) * a);
  };
  return {mix(colour.r), mix(colour.g), mix(colour.b)};
}

}  // namespace gui
