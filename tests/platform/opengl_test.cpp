// The OpenGL renderer must draw what the software renderer draws. Runs on the
// X display in DISPLAY (Xvfb in CI); skipped when there is none.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "tests/support/env_var.h"
#include "tests/support/screen_pixels.h"

namespace {

void DrawScene(const plat::Image& sprite, const plat::FontPtr& font) {
  plat::SetClsColor(20, 30, 60);
  plat::Cls();
  plat::SetAlpha(1);
  for (int i = 0; i < 8; ++i) {
    plat::SetBlend(i % 2 ? plat::kLightBlend : plat::kAlphaBlend);
    plat::SetColor(255, 60 + i * 25, 255 - i * 30);
    plat::SetRotation(i * 45.0f);
    plat::SetScale(1 + i * 0.25f, 1);
    plat::DrawImage(sprite, 40.0f + (i % 4) * 70, 40.0f + (i / 4) * 70);
  }
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::SetBlend(plat::kShadeBlend);
  plat::SetColor(128, 255, 128);
  plat::DrawRect(10, 10, 100, 40);
  plat::SetBlend(plat::kAlphaBlend);
  plat::SetAlpha(0.5f);
  plat::SetColor(255, 255, 0);
  plat::DrawOval(200, 120, 80, 50);
  plat::SetAlpha(1);
  plat::SetColor(255, 255, 255);
  plat::DrawLine(0, 190, 299, 190);
  plat::SetFont(font);
  plat::DrawText("Lap 2/3", 150, 160);
}

plat::PixmapPtr Render(const char* driver, const std::string& renderer, const plat::Image& sprite) {
  testsupport::ScopedEnv video("SDL_VIDEODRIVER", driver);
  testsupport::ScopedEnv render("SDL_RENDER_DRIVER", std::nullopt);
  if (!plat::OpenGraphics(300, 200, false)) return nullptr;
  plat::PixmapPtr shot;
  if (plat::RendererName() == renderer) {
    DrawScene(sprite, plat::LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14));
    // Grabbed before showing it, as the screenshot key does, then shown:
    // frames go straight to the window.
    shot = plat::GrabScreen(0, 0, 300, 200);
    plat::Flip(true);
  }
  plat::SetFont(nullptr);
  plat::CloseGraphics();
  return shot;
}

TEST(OpenGL, DrawsLikeTheSoftwareRenderer) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  plat::Pixmap pixels(24, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 24; ++x) {
      pixels.WritePixel(x, y, (y < 2 || y > 9) ? 0xFFFF00FF : 0xFF000000u | uint32_t(x * 10) << 16 | 0xA0A0);
    }
  }
  plat::ImagePtr sprite = plat::ImageFromPixmap(pixels);
  plat::MidHandleImage(*sprite);

  const plat::PixmapPtr gl = Render("x11", "opengl", *sprite);
  if (!gl) GTEST_SKIP() << "no OpenGL renderer on this display";
  const plat::PixmapPtr sw = Render("offscreen", "software", *sprite);
  ASSERT_NE(sw, nullptr);

  // Filtering and rasterisation rules differ along edges; the inside must agree.
  int differing = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      if (!testsupport::Near(testsupport::RgbAt(*gl, x, y), testsupport::RgbAt(*sw, x, y), 48)) ++differing;
    }
  }
  EXPECT_LT(differing, 300 * 200 / 100) << differing << " pixels differ";
  // And the scene is not empty on either.
  EXPECT_GT(testsupport::CountPixels(*gl, [](testsupport::Rgb c) { return c.r > 200; }), 500);
}

// The settings window becomes the game window: the same GL context, now
// drawing over the whole larger window, with textures made before still good.
TEST(OpenGL, ReopeningResizesTheWindowAndKeepsTextures) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  testsupport::ScopedEnv video("SDL_VIDEODRIVER", "x11");
  testsupport::ScopedEnv render("SDL_RENDER_DRIVER", std::nullopt);
  if (!plat::OpenGraphics(300, 200, false) || plat::RendererName() != "opengl") {
    plat::CloseGraphics();
    GTEST_SKIP() << "no OpenGL renderer on this display";
  }
  plat::Pixmap pixels(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) pixels.WritePixel(x, y, 0xFF20E040);
  }
  plat::ImagePtr sprite = plat::ImageFromPixmap(pixels);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetBlend(plat::kAlphaBlend);
  plat::DrawImage(*sprite, 0, 0);  // its texture is made for the small window
  plat::Flip(true);

  ASSERT_TRUE(plat::OpenGraphics(420, 310, false));
  EXPECT_EQ(plat::RendererName(), "opengl");
  EXPECT_EQ(plat::GraphicsWidth(), 420);
  EXPECT_EQ(plat::GraphicsHeight(), 310);
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  plat::DrawImage(*sprite, 400, 290);
  const plat::PixmapPtr shot = plat::GrabScreen(0, 0, 420, 310);
  plat::Flip(true);
  plat::CloseGraphics();
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(testsupport::Near(testsupport::RgbAt(*shot, 404, 294), {32, 224, 64}, 8));
  EXPECT_TRUE(testsupport::Near(testsupport::RgbAt(*shot, 100, 100), {0, 0, 0}, 8));
}

}  // namespace
