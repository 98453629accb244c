#pragma once
// Colours of the skin and the colour scheme.
#include <optional>
#include <string_view>

namespace gui {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

// "RRGGBB", with an optional leading "#" or "$"; none when unreadable.
std::optional<Rgb> ParseRgb(std::string_view text);

// Moves a colour toward white (amount > 0) or black (amount < 0), -1..1.
Rgb Shade(Rgb colour, float amount);

}  // namespace gui
