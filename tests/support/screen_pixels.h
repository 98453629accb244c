#pragma once
// Reading back what was drawn: the whole screen as a pixel map, and colour
// comparisons with a tolerance for filtering and rounding.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/pixmap.h"

namespace testsupport {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The whole screen; fails the current test when it cannot be read.
plat::PixmapPtr GrabWholeScreen();

Rgb RgbAt(const plat::Pixmap& pixmap, int x, int y);
// Each channel within tolerance.
bool Near(Rgb a, Rgb b, int tolerance = 2);
std::string ToString(Rgb c);

// Pixels for which the test holds.
int CountPixels(const plat::Pixmap& pixmap, const std::function<bool(Rgb)>& test);
// The same within the rectangle at (x0, y0), w by h (cut to the pixmap).
int CountPixels(const plat::Pixmap& pixmap, int x0, int y0, int w, int h, const std::function<bool(Rgb)>& test);

// The lit pixels (r + g + b above a threshold) of a rectangle of a pixel
// map: how many, their bounds, centre and summed brightness.
struct LitPixels {
  int count = 0;
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  double centreX = -1, centreY = -1;
  long long brightness = 0;  // sum of r + g + b
};
LitPixels FindLit(const plat::Pixmap& pixmap, int threshold = 30);
LitPixels FindLit(const plat::Pixmap& pixmap, int x, int y, int w, int h, int threshold = 30);

}  // namespace testsupport
