#include "tests/support/screen_pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics.h"

namespace testsupport {

plat::PixmapPtr GrabWholeScreen() {
  plat::PixmapPtr screen = plat::GrabScreen(0, 0, plat::GraphicsWidth(), plat::GraphicsHeight());
  EXPECT_NE(screen, nullptr) << "the screen could not be read back";
  return screen;
}

Rgb RgbAt(const plat::Pixmap& pixmap, int x, int y) {
  const uint32_t argb = pixmap.ReadPixel(x, y);
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string ToString(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

int CountPixels(const plat::Pixmap& pixmap, const std::function<bool(Rgb)>& test) {
  int count = 0;
  for (int y = 0; y < pixmap.Height(); ++y) {
    for (int x = 0; x < pixmap.Width(); ++x) count += test(RgbAt(pixmap, x, y)) ? 1 : 0;
  }
  return count;
}

}  // namespace testsupport
