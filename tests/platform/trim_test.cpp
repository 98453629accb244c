// A trimmed picture (its transparent border left out of the texture on
// OpenGL) must draw the same pixels as the whole picture with light and
// alpha blending: turned, scaled, at fractions of a pixel, in part and as
// sprites. On the software renderer always, on OpenGL when there is a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/image_data.h"
#include "tests/support/env_var.h"
#include "tests/support/screen_pixels.h"

namespace {

constexpr int kW = 160, kH = 120;

// A band of soft, partly transparent pixels with uneven masked margins
// (3 left, 9 right, 5 top, none at the bottom) and a masked hole inside.
plat::Pixmap Picture() {
  plat::Pixmap p(40, 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool margin = x < 3 || x >= 31 || y < 5 || (x > 14 && x < 18 && y > 12 && y < 16);
      const uint32_t alpha = static_cast<uint32_t>(40 + (x * 7 + y * 5) % 215);
      p.WritePixel(x, y, margin ? 0xFFFF00FFu : alpha << 24 | static_cast<uint32_t>(x * 6) << 16 | 0x80C0u);
    }
  }
  return p;
}

struct Case {
  const char* what;
  int blend;
  float rotation, scale, x, y;
};

void Draw(const plat::Image& image, const Case& c) {
  plat::SetClsColor(10, 20, 30);
  plat::Cls();
  plat::SetBlend(c.blend);
  plat::SetColor(200, 255, 120);
  plat::SetAlpha(0.8f);
  plat::SetRotation(c.rotation);
  plat::SetScale(c.scale, c.scale);
  plat::DrawImage(image, c.x, c.y);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  // A part that starts inside the left margin and ends inside the picture.
  plat::DrawSubImageRect(image, 100, 5, 30, 20, 1, 2, 20, 20);
  const plat::Sprite sprites[] = {{20.5f, 95.25f, 0.7f, 255, 90, 90, 200}, {120, 90, 1.3f, 90, 255, 255, 255}};
  plat::DrawSprites(image, sprites);
  plat::SetAlpha(1);
}

void CompareOn(const char* driver, const std::string& renderer) {
  testsupport::ScopedEnv video("SDL_VIDEODRIVER", driver);
  testsupport::ScopedEnv render("SDL_RENDER_DRIVER", std::nullopt);
  if (!plat::OpenGraphics(kW, kH, false) || plat::RendererName() != renderer) {
    plat::CloseGraphics();
    GTEST_SKIP() << "no " << renderer << " renderer here";
  }
  const plat::ImagePtr whole = plat::ImageFromPixmap(Picture());
  const plat::ImagePtr trimmed = plat::ImageFromPixmap(Picture());
  plat::MidHandleImage(*whole);
  plat::MidHandleImage(*trimmed);
  plat::TrimImage(*trimmed);
  const Case cases[] = {
      {"lit, upright", plat::kLightBlend, 0, 1, 50, 40},
      {"lit, turned a quarter, at fractions", plat::kLightBlend, 90, 1, 50.4f, 39.7f},
      {"blended, turned 33 degrees, enlarged", plat::kAlphaBlend, 33, 1.6f, 60.3f, 50.5f},
      {"blended, reduced", plat::kAlphaBlend, 180, 0.6f, 40.75f, 30.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(renderer) + ": " + c.what);
    const auto shoot = [&](const plat::Image& image) {
      Draw(image, c);
      plat::PixmapPtr shot = plat::GrabScreen(0, 0, kW, kH);
      plat::Flip(true);
      return shot;
    };
    const plat::PixmapPtr a = shoot(*whole), b = shoot(*trimmed);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    int worst = 0, drawn = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const testsupport::Rgb p = testsupport::RgbAt(*a, x, y), q = testsupport::RgbAt(*b, x, y);
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        if (!testsupport::Near(testsupport::RgbAt(*a, x, y), {10, 20, 30}, 30)) ++drawn;
      }
    }
    // Texture coordinates of the smaller texture round a little differently.
    EXPECT_LE(worst, 3);
    EXPECT_GT(drawn, 800);  // the pictures were drawn
  }
  // On OpenGL the texture holds the opaque part and a pixel round it; the
  // software renderer keeps the whole picture.
  const plat::Image::Box box = trimmed->TextureBox();
  if (renderer == "opengl") {
    EXPECT_EQ(std::vector<int>({box.x, box.y, box.w, box.h}), std::vector<int>({2, 4, 30, 26}));
  } else {
    EXPECT_FALSE(trimmed->TextureCropped());
  }
  plat::CloseGraphics();
}

TEST(TrimImage, DrawsAsTheWholePictureInSoftware) { CompareOn("offscreen", "software"); }

TEST(TrimImage, DrawsAsTheWholePictureOnOpenGL) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  CompareOn("x11", "opengl");
}

}  // namespace
