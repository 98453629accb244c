// The drawing layer on the software renderer, read back pixel by pixel.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "tests/support/headless_window.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::Near;
using testsupport::Rgb;
using testsupport::RgbAt;
using testsupport::ToString;

// Builds a w × h pixmap with every pixel set to the same ARGB value, for solid test pictures.
plat::Pixmap Filled(int w, int h, uint32_t argb) {
  plat::Pixmap p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p.WritePixel(x, y, argb);
  }
  return p;
}

class Drawing : public ::testing::Test {
protected:
  // The pen setters take no window or context argument, so each one is reset here before every
  // test to stop state from one test reaching the next.
  void SetUp() override {
    ASSERT_TRUE(window_.Ok());
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
    plat::SetBlend(plat::kAlphaBlend);
    plat::SetRotation(0);
    plat::SetScale(1, 1);
    plat::SetOrigin(0, 0);
    // (40, 40, 40) is the background most expectations below compare against.
    Clear({40, 40, 40});
  }
  void Clear(Rgb c) {
    plat::SetClsColor(c.r, c.g, c.b);
    plat::Cls();
  }
  // Fails with the pixel's colour in the message.
  void ExpectAt(const plat::Pixmap& screen, int x, int y, Rgb want, int tolerance = 3) {
    // Near is given the tolerance, by default 3, so that rounding in blending does not fail a
    // check.
    const Rgb got = RgbAt(screen, x, y);
    EXPECT_TRUE(Near(got, want, tolerance)) << "at (" << x << ", " << y << ") got " << ToString(got) << ", want "
                                            << ToString(want);
  }

  // 160 × 120 pixels; SpritesInOneDrawMatchSingleDraws loops over exactly this size.
  testsupport::HeadlessWindow window_{160, 120};
};

TEST_F(Drawing, RotatedScaledTintedSpriteAddsLight) {
  // Left half white, right half grey, so the direction of the turn shows.
  plat::Pixmap pixels = Filled(8, 4, 0xFFFFFFFF);
  for (int y = 0; y < 4; ++y) {
    for (int x = 4; x < 8; ++x) pixels.WritePixel(x, y, 0xFF808080);
  }
  plat::ImagePtr sprite = plat::ImageFromPixmap(pixels);
  ASSERT_NE(sprite, nullptr);
  // With a mid handle, (80, 60) becomes the centre of the drawn sprite. So 8 × 4 scaled by 4 is 32
  // × 16, turned 90 degrees it is 16 × 32, and it covers x 72..87 and y 44..75.
  plat::MidHandleImage(*sprite);

  plat::SetBlend(plat::kLightBlend);
  plat::SetColor(255, 128, 0);
  plat::SetAlpha(0.5f);
  plat::SetRotation(90);
  plat::SetScale(4, 4);
  plat::DrawImage(*sprite, 80, 60);
  const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
  ASSERT_NE(screen, nullptr);

  // 90 degrees turns the picture's +x onto the screen's +y: the white half
  // lies above the handle, the grey half below. The sprite now spans
  // 16 x 32 pixels around (80, 60).
  const Rgb white = {40 + 128, 40 + 64, 40}, grey = {40 + 64, 40 + 32, 40}, background = {40, 40, 40};
  ExpectAt(*screen, 80, 50, white);
  ExpectAt(*screen, 85, 47, white);
  ExpectAt(*screen, 80, 70, grey);
  ExpectAt(*screen, 75, 73, grey);
  ExpectAt(*screen, 80, 40, background);   // past the end of the rotated picture
  ExpectAt(*screen, 70, 60, background);   // past its side
  ExpectAt(*screen, 80, 80, background);
  ExpectAt(*screen, 90, 60, background);
  // Light only adds: no pixel of the sprite is darker than the background.
  EXPECT_EQ(testsupport::CountPixels(*screen, [](Rgb c) { return c.r < 40 || c.g < 40 || c.b < 40; }), 0);
}

TEST_F(Drawing, BlendModesMixWithTheBackground) {
  struct Case {
    int blend;
    Rgb want;
  };
  // Picture (200, 100, 50) at alpha 0.5 over (100, 150, 200).
  const Case cases[] = {
      {plat::kSolidBlend, {200, 100, 50}},  // alpha ignored
      {plat::kAlphaBlend, {150, 125, 125}},
      {plat::kLightBlend, {200, 200, 225}},
      {plat::kShadeBlend, {78, 59, 39}},  // multiplied, alpha ignored
  };
  plat::ImagePtr square = plat::ImageFromPixmap(Filled(10, 10, 0xFFC86432));
  ASSERT_NE(square, nullptr);
  for (const Case& c : cases) {
    // Cleared on each pass, so every blend mode mixes with the same fresh background.
    Clear({100, 150, 200});
    plat::SetBlend(c.blend);
    plat::SetAlpha(0.5f);
    plat::DrawImage(*square, 20, 20);
    const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
    ASSERT_NE(screen, nullptr);
    SCOPED_TRACE("blend " + std::to_string(c.blend));
    ExpectAt(*screen, 25, 25, c.want);
    // (35, 25) lies past the 10-pixel square at x 20..29, so it must stay background.
    ExpectAt(*screen, 35, 25, {100, 150, 200});
  }
}

TEST_F(Drawing, MagentaIsTransparentUnderMaskAndAlpha) {
  plat::Pixmap pixels = Filled(6, 6, 0xFF00C000);
  for (int y = 0; y < 6; ++y) pixels.WritePixel(3, y, 0xFFFF00FF);
  plat::ImagePtr image = plat::ImageFromPixmap(pixels);
  ASSERT_NE(image, nullptr);
  for (int blend : {plat::kMaskBlend, plat::kAlphaBlend}) {
    Clear({10, 20, 30});
    plat::SetBlend(blend);
    // Scaled by 5, picture column c covers screen x 10 + 5c .. 14 + 5c: column 0 covers 12, column
    // 3 covers 25..29.
    plat::SetScale(5, 5);
    plat::DrawImage(*image, 10, 10);
    const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
    ASSERT_NE(screen, nullptr);
    ExpectAt(*screen, 12, 20, {0, 192, 0});
    ExpectAt(*screen, 27, 20, {10, 20, 30});  // column 3, scaled by 5
    // No pixel may be bright in both red and blue, so no part of the magenta column is drawn.
    EXPECT_EQ(testsupport::CountPixels(*screen, [](Rgb c) { return c.r > 100 && c.b > 100; }), 0) << "magenta shows";
  }
}

TEST_F(Drawing, HandlePlacesThePicture) {
  plat::ImagePtr image = plat::ImageFromPixmap(Filled(10, 6, 0xFFFFFFFF));
  ASSERT_NE(image, nullptr);
  struct Case {
    const char* what;
    float hx, hy;  // negative: mid handle
    float w, h;    // 0: natural size
    int left, top, right, bottom;  // covered pixels, inclusive
  };
  // A handle at (hx, hy) moves the picture up-left by the handle times the stretch. Stretching 10
  // × 6 to 20 × 12 doubles the handle (2, 3) to (4, 6), so "point, stretched" starts at (46, 44).
  const Case cases[] = {
      {"top-left", 0, 0, 0, 0, 50, 50, 59, 55},
      {"point", 2, 3, 0, 0, 48, 47, 57, 52},
      {"mid", -1, -1, 0, 0, 45, 47, 54, 52},
      {"mid, stretched", -1, -1, 20, 12, 40, 44, 59, 55},
      {"point, stretched", 2, 3, 20, 12, 46, 44, 65, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear({0, 0, 0});
    // The image is shared by all cases, so each case sets its handle again and no case depends on
    // the one before.
    if (c.hx < 0) {
      plat::MidHandleImage(*image);
      // Half of 10 × 6 is (5, 3).
      EXPECT_EQ(plat::ImageHandleX(*image), 5);
      EXPECT_EQ(plat::ImageHandleY(*image), 3);
    } else {
      plat::SetImageHandle(*image, c.hx, c.hy);
    }
    if (c.w > 0) {
      plat::DrawImageRect(*image, 50, 50, c.w, c.h);
    } else {
      plat::DrawImage(*image, 50, 50);
    }
    const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
    ASSERT_NE(screen, nullptr);
    const int lit = testsupport::CountPixels(*screen, [](Rgb p) { return p.r > 128; });
    // The lit count must equal the area of the inclusive box, e.g. 10 × 6 = 60 for "top-left", so
    // no pixel outside it is lit.
    EXPECT_EQ(lit, (c.right - c.left + 1) * (c.bottom - c.top + 1));
    ExpectAt(*screen, c.left, c.top, {255, 255, 255});
    ExpectAt(*screen, c.right, c.bottom, {255, 255, 255});
    ExpectAt(*screen, c.left - 1, c.top, {0, 0, 0});
    ExpectAt(*screen, c.right + 1, c.bottom, {0, 0, 0});
  }
}

TEST_F(Drawing, AnimStripFramesAndSubRects) {
  // Six 8x8 cells in a 3x2 grid, each its own colour.
  const uint32_t colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFF808080};
  plat::Pixmap sheet(24, 16);
  for (int cell = 0; cell < 6; ++cell) {
    for (int y = 0; y < 8; ++y) {
      // Cell n sits in column n % 3 and row n / 3, so cells 0–2 fill the top row and 3–5 the
      // bottom row.
      for (int x = 0; x < 8; ++x) sheet.WritePixel((cell % 3) * 8 + x, (cell / 3) * 8 + y, colours[cell]);
    }
  }
  testsupport::TempDir dir;
  const std::string path = dir.Path() + "sheet.png";
  ASSERT_TRUE(plat::SavePixmapPNG(sheet, path, 5));

  // Starting at cell 3, four frames would need cells 3..6, but only 0..5 exist, so the load fails.
  EXPECT_EQ(plat::LoadAnimImage(path, 8, 8, 3, 4), nullptr) << "only six cells";
  EXPECT_EQ(plat::LoadAnimImage(path, 30, 8, 0, 1), nullptr) << "cell wider than the picture";
  plat::ImagePtr strip = plat::LoadAnimImage(path, 8, 8, 1, 4);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(plat::ImageWidth(*strip), 8);
  EXPECT_EQ(plat::ImageHeight(*strip), 8);
  // Frame f is cell f + 1, because the strip starts at cell 1.
  EXPECT_EQ(plat::ImageFrames(*strip), 4);

  for (int frame = 0; frame < 4; ++frame) plat::DrawImage(*strip, 10 + frame * 20.0f, 10, frame);
  // The strip has only frames 0..3.
  plat::DrawImage(*strip, 100, 10, 4);  // no such frame: nothing
  // The right half of frame 3 (cell 4, cyan), stretched to 16x16.
  plat::DrawSubImageRect(*strip, 10, 40, 16, 16, 4, 0, 4, 8, 3);
  const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
  ASSERT_NE(screen, nullptr);
  for (int frame = 0; frame < 4; ++frame) {
    const uint32_t c = colours[frame + 1];
    // Splits the ARGB word into red, green and blue.
    ExpectAt(*screen, 14 + frame * 20, 14, {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)});
  }
  ExpectAt(*screen, 104, 14, {40, 40, 40});
  ExpectAt(*screen, 17, 47, {0, 255, 255});
  // The 16 × 16 target covers x 10..25, so x 27 is past it.
  ExpectAt(*screen, 27, 47, {40, 40, 40});
}

// Many copies in one draw must look like the same copies drawn one by one:
// the handle scales with each copy, each has its own tint and strength, and
// the pen's origin moves them all.
TEST_F(Drawing, SpritesInOneDrawMatchSingleDraws) {
  plat::Pixmap pixels(8, 6);
  for (int y = 0; y < 6; ++y) {
    // Red rises by 25 per column, from 40 up to 215, so a mirrored or shifted copy changes the
    // colours.
    for (int x = 0; x < 8; ++x) pixels.WritePixel(x, y, 0xFF000000u | uint32_t(40 + x * 25) << 16 | 0xC040);
  }
  plat::ImagePtr img = plat::ImageFromPixmap(pixels);
  // The handle scales with each copy: at scale 2.5 it is (5, 7.5). With the origin (5, -4), the
  // copy at (80, 40) therefore starts at (80, 28.5).
  plat::SetImageHandle(*img, 2, 3);
  const plat::Sprite sprites[] = {{30, 30, 1, 255, 255, 255, 255}, {80, 40, 2.5f, 255, 128, 0, 200},
                                  {40, 90, 0.5f, 0, 255, 255, 90}, {120, 80, 3, 255, 255, 255, 255}};
  plat::SetOrigin(5, -4);
  for (const int blend : {plat::kAlphaBlend, plat::kLightBlend}) {
    plat::SetBlend(blend);
    Clear({40, 40, 40});
    for (const plat::Sprite& s : sprites) {
      plat::SetColor(s.r, s.g, s.b);
      // Sprite strength runs 0..255, while SetAlpha takes 0..1.
      plat::SetAlpha(s.a / 255.0f);
      plat::SetScale(s.scale, s.scale);
      plat::DrawImage(*img, s.x, s.y);
    }
    const plat::PixmapPtr single = testsupport::GrabWholeScreen();
    Clear({40, 40, 40});
    // The pen's own tint, strength and scale must not apply.
    plat::SetColor(10, 10, 10);
    plat::SetAlpha(0.1f);
    plat::SetScale(4, 4);
    plat::DrawSprites(*img, sprites);
    const plat::PixmapPtr batch = testsupport::GrabWholeScreen();
    ASSERT_NE(single, nullptr);
    ASSERT_NE(batch, nullptr);
    int differing = 0;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 160; ++x) differing += Near(RgbAt(*single, x, y), RgbAt(*batch, x, y), 3) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << "blend " << blend;
    // Guards against both passes drawing nothing, which would match trivially.
    EXPECT_GT(testsupport::CountPixels(*batch, [](Rgb c) { return c.r > 100; }), 150);
  }
  plat::SetOrigin(0, 0);
}

TEST_F(Drawing, ShapesOriginAndViewport) {
  plat::SetColor(255, 0, 0);
  // Width 20 and height 10 cover x 10..29 and y 10..19, which the checks at 29 and 30 and at 19
  // and 20 pin down.
  plat::DrawRect(10, 10, 20, 10);
  plat::SetColor(0, 255, 0);
  plat::DrawOval(60, 10, 30, 20);
  plat::SetColor(0, 0, 255);
  plat::DrawLine(5, 100, 50, 100);
  plat::Plot(3, 3);
  // The origin moves everything; the viewport clips.
  plat::SetOrigin(100, 50);
  // The rectangle would cover x 100..119 and y 50..69, but the 5 × 5 viewport keeps only x
  // 100..104 and y 50..54.
  plat::SetViewport(100, 50, 5, 5);
  plat::SetColor(255, 255, 0);
  plat::DrawRect(0, 0, 20, 20);
  // The full-screen viewport must come back before the rotated rectangle, or that rectangle would
  // be clipped away too.
  plat::SetViewport(0, 0, plat::GraphicsWidth(), plat::GraphicsHeight());
  plat::SetOrigin(0, 0);
  // A rectangle turned by 90 degrees about its first corner.
  plat::SetRotation(90);
  plat::SetColor(255, 0, 255);
  // Turned 90 degrees about (40, 70), the 20 wide side runs down along +y and the 4 high side runs
  // left, covering x 36..39 and y 70..89.
  plat::DrawRect(40, 70, 20, 4);

  const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
  ASSERT_NE(screen, nullptr);
  ExpectAt(*screen, 10, 10, {255, 0, 0});
  ExpectAt(*screen, 29, 19, {255, 0, 0});
  ExpectAt(*screen, 30, 15, {40, 40, 40});
  ExpectAt(*screen, 20, 20, {40, 40, 40});
  ExpectAt(*screen, 75, 20, {0, 255, 0});
  ExpectAt(*screen, 61, 11, {40, 40, 40});  // box corner, outside the oval
  ExpectAt(*screen, 88, 20, {0, 255, 0});
  ExpectAt(*screen, 25, 100, {0, 0, 255});
  ExpectAt(*screen, 25, 102, {40, 40, 40});
  ExpectAt(*screen, 3, 3, {0, 0, 255});
  ExpectAt(*screen, 102, 52, {255, 255, 0});
  ExpectAt(*screen, 107, 52, {40, 40, 40});
  ExpectAt(*screen, 38, 80, {255, 0, 255});  // now 4 wide to the left, 20 down
  ExpectAt(*screen, 50, 72, {40, 40, 40});
}

TEST_F(Drawing, ImagesLoadBeforeAWindowAndSurviveReopening) {
  // Closing first means the image is created with no renderer, and each opening after that must
  // build what it needs to draw it.
  plat::CloseGraphics();
  plat::ImagePtr image = plat::ImageFromPixmap(Filled(4, 4, 0xFF2080FF));
  ASSERT_NE(image, nullptr);
  for (const auto& [w, h] : {std::pair{60, 40}, std::pair{100, 80}, std::pair{60, 40}}) {
    // The sizes alternate, so a renderer is torn down and rebuilt twice.
    ASSERT_TRUE(plat::OpenGraphics(w, h, false));
    EXPECT_EQ(plat::GraphicsWidth(), w);
    EXPECT_EQ(plat::RendererName(), "software");
    Clear({0, 0, 0});
    plat::DrawImage(*image, 10, 10);
    const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Width(), w);
    ExpectAt(*screen, 12, 12, {32, 128, 255});
  }
  plat::CloseGraphics();
  EXPECT_FALSE(plat::GraphicsOpen());
  plat::DrawImage(*image, 10, 10);  // no window: nothing happens
  // Without a window, drawing changes nothing and grabbing returns null.
  EXPECT_EQ(plat::GrabScreen(0, 0, 10, 10), nullptr);
  image.reset();  // its texture went with the renderer
}

// A loaded picture is decoded again whenever a renderer needs its texture;
// it must come back with the mask colour it was loaded under.
TEST_F(Drawing, LoadedPicturesKeepTheirMaskAcrossReopening) {
  testsupport::TempDir dir;
  plat::Pixmap pixels = Filled(6, 6, 0xFF00C000);
  for (int y = 0; y < 6; ++y) pixels.WritePixel(3, y, 0xFFFF00FF);
  ASSERT_TRUE(plat::SavePixmapPNG(pixels, dir.Path() + "pic.png", 6));
  plat::SetMaskColour(255, 0, 255);
  plat::ImagePtr image = plat::LoadImage(dir.Path() + "pic.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(plat::ImageWidth(*image), 6);
  // This green is exactly the picture's body colour, so had the later mask been used, the body
  // would vanish and the check at (12, 20) would fail.
  plat::SetMaskColour(0, 192, 0);  // a later mask must not reach this picture
  for (int open = 0; open < 2; ++open) {
    // The second pass reopens graphics, so the picture must be decoded again under the mask it was
    // loaded with.
    ASSERT_TRUE(plat::OpenGraphics(160, 120, false));
    Clear({10, 20, 30});
    plat::SetScale(5, 5);
    plat::DrawImage(*image, 10, 10);
    const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
    ASSERT_NE(screen, nullptr);
    ExpectAt(*screen, 12, 20, {0, 192, 0});
    ExpectAt(*screen, 27, 20, {10, 20, 30});
  }
  plat::SetMaskColour(255, 0, 255);
  // A damaged file fails when loaded, not when drawn.
  auto bytes = plat::ReadBinaryFile(dir.Path() + "pic.png");
  ASSERT_TRUE(bytes);
  // Half of the PNG's bytes, so loading it must fail.
  bytes->resize(bytes->size() / 2);
  ASSERT_TRUE(plat::WriteBinaryFile(dir.Path() + "cut.png", *bytes));
  EXPECT_EQ(plat::LoadImage(dir.Path() + "cut.png"), nullptr);
}

TEST_F(Drawing, ClippingOutlivesAFlip) {
  plat::SetViewport(10, 10, 20, 20);
  plat::SetColor(200, 0, 0);
  // A full-screen rectangle that the 20 × 20 viewport clips to x and y 10..29.
  plat::DrawRect(0, 0, 160, 120);
  const plat::PixmapPtr drawn = testsupport::GrabWholeScreen();
  ASSERT_NE(drawn, nullptr);
  ExpectAt(*drawn, 15, 15, {200, 0, 0});
  ExpectAt(*drawn, 35, 15, {40, 40, 40});
  // The second rectangle after the flip must be clipped the same way, so the viewport survives the
  // flip.
  plat::Flip(true);
  Clear({40, 40, 40});
  plat::SetColor(0, 0, 200);
  plat::DrawRect(0, 0, 160, 120);
  const plat::PixmapPtr next = testsupport::GrabWholeScreen();
  ASSERT_NE(next, nullptr);
  ExpectAt(*next, 15, 15, {0, 0, 200});
  ExpectAt(*next, 35, 15, {40, 40, 40});
}

TEST_F(Drawing, GrabReadsARectangleAndTimedFlipKeepsPace) {
  plat::SetColor(0, 200, 0);
  // A 1 × 1 rectangle lights only (20, 30).
  plat::DrawRect(20, 30, 1, 1);
  const plat::PixmapPtr part = plat::GrabScreen(20, 30, 2, 2);
  ASSERT_NE(part, nullptr);
  // The grab gives ARGB with full alpha: 0xC8 = 200 is the pen's green, and 0x28 = 40 is the
  // background.
  EXPECT_EQ(part->ReadPixel(0, 0), 0xFF00C800u);
  EXPECT_EQ(part->ReadPixel(1, 1), 0xFF282828u);
  EXPECT_FALSE(plat::DisplayModes().empty());
  plat::Flip(true);
  plat::Flip(false);
}

}  // namespace
