/*
 * Pixel checks for rendering tests. GrabWholeScreen reads the whole screen into a Pixmap and
 * records a test failure if that fails. RgbAt unpacks ARGB. CountPixels and FindLit scan a
 * rectangle clipped to the pixmap; FindLit collects the bounds, count, centroid and brightness sum
 * of the pixels whose r+g+b is above a threshold.
 */
#include "tests/support/screen_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/graphics.h"

namespace testsupport {

plat::PixmapPtr GrabWholeScreen() {
  plat::PixmapPtr screen = plat::GrabScreen(0, 0, plat::GraphicsWidth(), plat::GraphicsHeight());
  // EXPECT, not ASSERT, so the test goes on; the caller must still check for null.
  EXPECT_NE(screen, nullptr) << "the screen could not be read back";
  return screen;
}

Rgb RgbAt(const plat::Pixmap& pixmap, int x, int y) {
  const uint32_t argb = pixmap.ReadPixel(x, y);
  // The alpha byte is dropped: 0xFF336699 gives (51, 102, 153).
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

// The tolerance applies to each channel separately, not to their sum.
bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string ToString(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

int CountPixels(const plat::Pixmap& pixmap, const std::function<bool(Rgb)>& test) {
  return CountPixels(pixmap, 0, 0, pixmap.Width(), pixmap.Height(), test);
}

int CountPixels(const plat::Pixmap& pixmap, int x0, int y0, int w, int h, const std::function<bool(Rgb)>& test) {
  int count = 0;
  // The rectangle is clipped to the pixmap: x0 = -5 with w = 10 scans columns 0 to 4.
  for (int y = std::max(y0, 0); y < y0 + h && y < pixmap.Height(); ++y) {
    for (int x = std::max(x0, 0); x < x0 + w && x < pixmap.Width(); ++x) count += test(RgbAt(pixmap, x, y)) ? 1 : 0;
  }
  return count;
}

LitPixels FindLit(const plat::Pixmap& pixmap, int threshold) {
  return FindLit(pixmap, 0, 0, pixmap.Width(), pixmap.Height(), threshold);
}

LitPixels FindLit(const plat::Pixmap& pixmap, int x, int y, int w, int h, int threshold) {
  LitPixels lit;
  double sumX = 0, sumY = 0;
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(pixmap.Width(), x + w), y1 = std::min(pixmap.Height(), y + h);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const Rgb c = RgbAt(pixmap, px, py);
      const int sum = c.r + c.g + c.b;
      // The comparison is strict, so threshold 0 counts every pixel that is not pure black.
      if (sum <= threshold) continue;
      // The bounds are seeded from the first lit pixel, so the min and max start from a real
      // coordinate.
      if (lit.count == 0) {
        lit.minX = lit.maxX = px;
        lit.minY = lit.maxY = py;
      }
      lit.minX = std::min(lit.minX, px);
      lit.maxX = std::max(lit.maxX, px);
      lit.minY = std::min(lit.minY, py);
      lit.maxY = std::max(lit.maxY, py);
      ++lit.count;
      sumX += px;
      sumY += py;
      lit.brightness += sum;
    }
  }
  // The centre is set only when something is lit; pixels at (2, 3) and (4, 3) give centre (3, 3).
  if (lit.count > 0) {
    lit.centreX = sumX / lit.count;
    lit.centreY = sumY / lit.count;
  }
  return lit;
}

}  // namespace testsupport
