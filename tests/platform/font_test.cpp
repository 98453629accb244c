/*
 * Checks text measurement and drawing with a TrueType font read from a fixed system path. Measures
 * must follow the glyphs and the font size, count UTF-8 per code point and still give a width for
 * broken bytes or when no font is set. Drawn text must stay inside its measured box at scale 1 and
 * 2, and glyphs must keep drawing after new characters, a reopened window or a growing atlas. The
 * current font is set through SetFont with no context argument, so each test sets it at the start
 * and clears it with SetFont(nullptr) at the end. LitBox finds the text as the bounds of pixels
 * whose green is at least 60, matching the green pen on a black background.
 */
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/graphics.h"
#include "tests/support/headless_window.h"
#include "tests/support/screen_pixels.h"

namespace {

const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Box {
  // left and top start huge and right and bottom at -1, so the first lit pixel sets all four;
  // right below zero means no pixel was lit.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

// Bounds of the pixels brighter than the background.
Box LitBox(const plat::Pixmap& screen) {
  Box box;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      if (testsupport::RgbAt(screen, x, y).g < 60) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST(Font, MeasuresFollowTheGlyphs) {
  plat::FontPtr font = plat::LoadFont(kFontPath, 20);
  ASSERT_NE(font, nullptr);
  plat::SetFont(font);
  EXPECT_EQ(plat::TextWidth(""), 0);
  EXPECT_GT(plat::TextWidth("WWWW"), plat::TextWidth("iiii"));
  // Measured whole or in two parts, the width may differ by 1, since each part is rounded
  // separately.
  EXPECT_NEAR(plat::TextWidth("Lap 3/5"), plat::TextWidth("Lap ") + plat::TextWidth("3/5"), 1);
  EXPECT_GE(plat::TextHeight("Ag"), 20);
  EXPECT_LE(plat::TextHeight("Ag"), 30);
  // FontHeight is the height of the font itself, so a short string such as "x" measures the same.
  EXPECT_EQ(plat::FontHeight(*font), plat::TextHeight("x"));
  // One code point, not two bytes, and not nothing.
  const int e = plat::TextWidth("e"), eAcute = plat::TextWidth("\xC3\xA9");
  EXPECT_NEAR(eAcute, e, 1);
  EXPECT_GT(plat::TextWidth("\xFF\xFE"), 0) << "broken UTF-8 still measures";
  plat::FontPtr big = plat::LoadFont(kFontPath, 40);
  ASSERT_NE(big, nullptr);
  // Hinting rounds each advance to whole pixels at its own size.
  EXPECT_NEAR(plat::FontTextWidth(*big, "Quorbit"), 2 * plat::TextWidth("Quorbit"), 8);
  // A size of 0 makes loading fail rather than give an empty font.
  EXPECT_EQ(plat::LoadFont(kFontPath, 0), nullptr);
  plat::SetFont(nullptr);
  EXPECT_GT(plat::TextWidth("abc"), 0) << "a fallback measure without a font";
}

TEST(Font, TextDrawsInsideItsMeasuredBox) {
  testsupport::HeadlessWindow window(320, 120);
  ASSERT_TRUE(window.Ok());
  plat::FontPtr font = plat::LoadFont(kFontPath, 16);
  ASSERT_NE(font, nullptr);
  plat::SetFont(font);
  plat::SetBlend(plat::kAlphaBlend);
  plat::SetAlpha(1);
  plat::SetColor(0, 255, 0);

  const std::string text = "Best lap 1:02.345";
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::SetScale(scale, scale);
    plat::DrawText(text, 10, 20);
    const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
    ASSERT_NE(screen, nullptr);
    const Box box = LitBox(*screen);
    ASSERT_FALSE(box.Empty()) << "nothing drawn";
    // Measures ignore the pen's scale, so they are multiplied by it here.
    const int w = static_cast<int>(plat::TextWidth(text) * scale), h = static_cast<int>(plat::TextHeight(text) * scale);
    EXPECT_GE(box.left, 10);
    // The first lit pixel may sit up to 3 × scale pixels right of the pen, leaving room for the
    // glyph's side bearing.
    EXPECT_LE(box.left, 10 + 3 * scale);
    EXPECT_GE(box.top, 20);
    EXPECT_LE(box.right, 10 + w + 1);
    // The last lit pixel lies within 4 × scale pixels short of the measured width and at most 1
    // past it.
    EXPECT_GE(box.right, 10 + w - 4 * scale);
    EXPECT_LE(box.bottom, 20 + h);
    EXPECT_GE(box.bottom - box.top, h / 2);
  }
  plat::SetScale(1, 1);
  plat::SetFont(nullptr);
}

TEST(Font, NewGlyphsAfterFirstDrawAndAReopenedWindow) {
  plat::FontPtr font = plat::LoadFont(kFontPath, 16);
  ASSERT_NE(font, nullptr);
  plat::SetFont(font);
  plat::SetColor(0, 255, 0);
  for (const std::string text : {"ASCII", "\xCE\xA9\xD0\x96\xE2\x82\xAC", "ASCII again"}) {
    // A new window on each pass, so the third string draws its ASCII glyphs again in a renderer
    // that has not drawn them yet.
    testsupport::HeadlessWindow window(200, 60);
    ASSERT_TRUE(window.Ok());
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::DrawText(text, 5, 5);
    const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(LitBox(*screen).Empty()) << text;
  }
  plat::SetFont(nullptr);
}

// New glyphs past the atlas's first height grow it; the glyphs already in
// it draw exactly as before, and the new ones draw too.
TEST(Font, GlyphsKeepTheirPixelsWhenTheAtlasGrows) {
  // At 64 points each glyph is large, so the 88 new ones below make the atlas grow.
  plat::FontPtr font = plat::LoadFont(kFontPath, 64);
  ASSERT_NE(font, nullptr);
  plat::SetFont(font);
  plat::SetColor(0, 255, 0);
  testsupport::HeadlessWindow window(300, 90);
  ASSERT_TRUE(window.Ok());
  const auto draw = [](const std::string& text) {
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::DrawText(text, 5, 5);
    return testsupport::GrabWholeScreen();
  };
  const plat::PixmapPtr before = draw("Ag");
  ASSERT_NE(before, nullptr);
  // Greek and Cyrillic capitals, two bytes each in UTF-8: 88 new glyphs.
  std::string many;
  // Writes each code point from `from` to `to` - 1 as two UTF-8 bytes, valid below 0x800: 0x391
  // gives 0xC0 | 0xE = 0xCE and then 0x80 | 0x11 = 0x91. 24 + 64 = 88 code points.
  for (const auto& [from, to] : {std::pair{0x391, 0x3A9}, std::pair{0x410, 0x450}}) {
    for (int c = from; c < to; ++c) {
      many += static_cast<char>(0xC0 | (c >> 6));
      many += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  ASSERT_NE(draw(many), nullptr);
  const plat::PixmapPtr after = draw("Ag");
  ASSERT_NE(after, nullptr);
  // Byte-for-byte equal screens mean growing the atlas moved or damaged no glyph that was already
  // in it.
  EXPECT_EQ(after->Rgba(), before->Rgba());
  const plat::PixmapPtr last = draw("\xD1\x8F");  // the last one added
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(LitBox(*last).Empty());
  plat::SetFont(nullptr);
}

}  // namespace
