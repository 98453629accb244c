// The background net is drawn as shaded ridges; it must still look like the
// glow picture stretched into 13-pixel bands, which it was drawn with before.
// Compared on OpenGL, what players see (the software renderer places the
// stretched glow picture a pixel aside).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/draw.h"
#include "platform/graphics.h"
#include "shell/startup_media.h"
#include "tests/support/env_var.h"
#include "tests/support/screen_pixels.h"
#include "view/background_net.h"
#include "view/glow_line.h"

namespace {

constexpr int kW = 200, kH = 120;

struct Case {
  const char* colour;
  float cx, cy;
};

// The net as the glow bands drew it: every 32 pixels from the camera, 13
// wide at 0.22 strength, including the band just off the left and top edges.
void DrawGlowBandNet(const Case& c) {
  const float startX = std::trunc(std::fmod(c.cx, 32.0f)) - 32;
  const float startY = std::trunc(std::fmod(c.cy, 32.0f)) - 32;
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  SetColourString(c.colour);
  plat::SetAlpha(0.22f);
  for (float x = startX; x < kW + 32; x += 32) DrawGlowLine(x, 0, x, kH, 13, c.colour, c.colour, false, false);
  for (float y = startY; y < kH + 32; y += 32) DrawGlowLine(0, y, kW, y, 13, c.colour, c.colour, false, false);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}

plat::PixmapPtr Draw(const std::function<void()>& draw) {
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  draw();
  plat::PixmapPtr shot = plat::GrabScreen(0, 0, kW, kH);
  plat::Flip(true);
  return shot;
}

TEST(BackgroundNet, LooksLikeTheGlowBandsOnOpenGL) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  testsupport::ScopedEnv video("SDL_VIDEODRIVER", "x11");
  testsupport::ScopedEnv render("SDL_RENDER_DRIVER", std::nullopt);
  if (!plat::OpenGraphics(kW, kH, false) || plat::RendererName() != "opengl") {
    plat::CloseGraphics();
    GTEST_SKIP() << "no OpenGL renderer here";
  }
  LoadGlowImage();
  for (const Case& c : {Case{"$FFFF0000", 0, 0}, Case{"$FF00FFFF", 13.6f, -45.2f}, Case{"$FFFFFFFF", -70.9f, 100.4f},
                        Case{"$FF8040C0", 27.5f, 29.2f}}) {
    SCOPED_TRACE(std::string(c.colour) + " at " + std::to_string(c.cx) + ", " + std::to_string(c.cy));
    const plat::PixmapPtr before = Draw([&] { DrawGlowBandNet(c); });
    const plat::PixmapPtr after = Draw([&] { DrawBackgroundNet(c.colour, 1, c.cx, c.cy); });
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    int worst = 0;
    long long lightBefore = 0, lightAfter = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const testsupport::Rgb a = testsupport::RgbAt(*before, x, y), b = testsupport::RgbAt(*after, x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        lightBefore += a.r + a.g + a.b;
        lightAfter += b.r + b.g + b.b;
      }
    }
    // Within 5 on a line; where two lines cross both differences add up.
    EXPECT_LE(worst, 10);
    // As much light in all: neither fainter nor brighter at a glance.
    EXPECT_NEAR(static_cast<double>(lightAfter) / static_cast<double>(lightBefore), 1.0, 0.12);
  }
  img_Glow.reset();
  plat::CloseGraphics();
}

TEST(BackgroundNet, PlainLinesGoThroughTheCameraEvery32Pixels) {
  testsupport::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
  ASSERT_TRUE(plat::OpenGraphics(kW, kH, false));
  const plat::PixmapPtr shot = Draw([] { DrawBackgroundNet("$FFFFFFFF", 0, 45.7f, -70.2f); });
  plat::CloseGraphics();
  ASSERT_NE(shot, nullptr);
  // Lines at x = 13 + 32k and y = -6 + 32k, at half strength.
  for (int x = 0; x < kW; ++x) {
    const int grey = testsupport::RgbAt(*shot, x, 10).r;
    EXPECT_EQ(grey > 100, (x - 13) % 32 == 0) << "column " << x << ": " << grey;
  }
  for (int y = 0; y < kH; ++y) {
    const int grey = testsupport::RgbAt(*shot, 5, y).r;
    EXPECT_EQ(grey > 100, (y + 6) % 32 == 0) << "row " << y << ": " << grey;
  }
}

TEST(BackgroundNet, FirstLineLiesAtOrBeforeTheLeftEdge) {
  const struct {
    float camera;
    int start;
  } cases[] = {{0, 0}, {13.6f, -19}, {-45.2f, -13}, {32, 0}, {-31.9f, -31}, {31.9f, -1}, {1000.5f, -24}};
  for (const auto& c : cases) EXPECT_EQ(NetLineStart(c.camera), c.start) << c.camera;
}

}  // namespace
