// Ships are drawn where they were between the last two updates.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "race/car.h"
#include "race/ship_pictures.h"
#include "shell/globals.h"
#include "tests/support/headless_window.h"
#include "tests/support/screen_pixels.h"
#include "track/camera.h"

namespace {

// Mean x of the lit pixels.
double LitCentreX(const plat::Pixmap& screen) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) {
      const testsupport::Rgb c = testsupport::RgbAt(screen, x, y);
      if (c.r + c.g + c.b > 60) {
        sum += x;
        ++count;
      }
    }
  }
  return count > 0 ? sum / count : -1;
}

TEST(ShipDraw, BlendsFromTheLastPositionByTheTween) {
  testsupport::HeadlessWindow window(200, 120);
  ASSERT_TRUE(window.Ok());
  const int savedW = g_ScreenW, savedH = g_ScreenH;
  g_ScreenW = 200;
  g_ScreenH = 120;
  g_CameraX = g_PrevCameraX = 0;
  g_CameraY = g_PrevCameraY = 0;
  l_Cars.emplace();
  auto car = std::make_shared<TCar>();
  car->img = ShipPicture(1);
  ASSERT_TRUE(car->img);
  car->oldx = 50;
  car->x = 150;
  car->y = car->oldy = 60;
  l_Cars->push_back(car);

  double centre[3] = {};
  const float tweens[3] = {0, 0.5f, 1};
  for (int i = 0; i < 3; ++i) {
    plat::Cls();
    TCar::DrawAll(tweens[i]);
    const plat::PixmapPtr screen = testsupport::GrabWholeScreen();
    ASSERT_TRUE(screen);
    centre[i] = LitCentreX(*screen);
  }
  // The picture's lit part need not be centred on its handle, but it moves
  // with the ship: by half the step at tween 0.5 and the whole step at 1.
  EXPECT_NEAR(centre[1] - centre[0], 50, 1.5);
  EXPECT_NEAR(centre[2] - centre[0], 100, 1.5);

  car->damage = 100;  // a destroyed ship is not drawn
  plat::Cls();
  TCar::DrawAll(1);
  EXPECT_EQ(LitCentreX(*testsupport::GrabWholeScreen()), -1);
  l_Cars.reset();
  g_ScreenW = savedW;
  g_ScreenH = savedH;
}

}  // namespace
