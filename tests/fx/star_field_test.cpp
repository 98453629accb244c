#include <gtest/gtest.h>

#include "fx/star_field.h"
#include "platform/graphics.h"
#include "tests/support/headless_window.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/seeded_random.h"

namespace {

using testsupport::Rgb;

TEST(StarField, EightLayersFaintAndDeepToBrightAndNear) {
  testsupport::HeadlessWindow window(320, 200);
  ASSERT_TRUE(window.Ok());
  testsupport::SeededRandom seeded;
  const auto field = StarField::Create(5);
  ASSERT_EQ(field->starList.size(), 40u);
  for (size_t i = 0; i < field->starList.size(); ++i) {
    const Star& s = field->starList[i];
    const int layer = static_cast<int>(i / 5) + 1;
    EXPECT_DOUBLE_EQ(s.intensity, 32.0 * layer - 1);
    EXPECT_GE(s.z, 8.0 * layer - 4);
    EXPECT_LT(s.z, 8.0 * layer + 4);
    EXPECT_GE(s.x, 0);
    EXPECT_LT(s.x, 320);
    EXPECT_GE(s.y, 0);
    EXPECT_LT(s.y, 200);
  }
}

TEST(StarField, FarStarsArePixelsNearStarsArePictures) {
  testsupport::HeadlessWindow window(160, 120);
  ASSERT_TRUE(window.Ok());
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  plat::SetBlend(plat::kLightBlend);
  StarField field;
  // Layer 2 (intensity 63): one grey pixel, wrapped from the far side; with
  // no parallax the offset leaves it there.
  field.starList.push_back(Star::Create(10, 20, 0, 63));
  // The offset (25 once the bias is taken off) moves a star by offset x
  // parallax, wrapping round the screen.
  field.starList.push_back(Star::Create(10, 20, 8, 127));
  field.draw(-9975, -10000, 1);
  // Layer 8 (intensity 255): the star picture around its position.
  StarField nearField;
  nearField.starList.push_back(Star::Create(100, 60, 64, 255));
  nearField.draw(-10000, -10000, 1);
  const auto screen = testsupport::GrabWholeScreen();
  ASSERT_TRUE(screen);

  // Grey as bright as the star and as opaque, added: 63 x 63 / 255.
  EXPECT_TRUE(testsupport::Near(testsupport::RgbAt(*screen, 150, 100), {15, 15, 15}, 1))
      << testsupport::ToString(testsupport::RgbAt(*screen, 150, 100));
  // 10 + 25 * 8 = 210; 210 mod 160 = 50; 160 - 50 = 110. 127 x 127 / 255.
  EXPECT_TRUE(testsupport::Near(testsupport::RgbAt(*screen, 110, 100), {63, 63, 63}, 1))
      << testsupport::ToString(testsupport::RgbAt(*screen, 110, 100));
  EXPECT_EQ(testsupport::CountPixels(*screen, 0, 90, 160, 20, [](Rgb c) { return c.r > 0; }), 2)
      << "each far star is a single pixel";
  if (img_Star) {
    const int lit = testsupport::CountPixels(*screen, [](Rgb c) { return c.r > 40 && c.r == c.b; }) - 2;
    EXPECT_GT(lit, 4) << "the near star is a picture, not a single pixel";
    const Rgb centre = testsupport::RgbAt(*screen, 60, 60);
    EXPECT_GT(centre.r, 100);
  } else {
    ADD_FAILURE() << "Media/Interface/Star.png did not load";
  }
}

}  // namespace
