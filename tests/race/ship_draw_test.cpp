// Ships in the race view and on the corner map: where they are drawn between
// updates, their shields, afterimages and the feeler circles' debug display.
#include <gtest/gtest.h>

#include <cmath>

#include "common/camera.h"
#include "fx/particle.h"
#include "fx/ship_pictures.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "race/car.h"
#include "session/play_mode.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "shell/view_options.h"
#include "tests/race/race_fixture.h"
#include "tests/support/headless_window.h"
#include "tests/support/screen_pixels.h"
#include "view/ship_view.h"
#include "view/track_view.h"

namespace {

using testsupport::FindLit;
using testsupport::LitPixels;

constexpr int kW = 200, kH = 120;

class ShipDrawTest : public RaceTest {
protected:
  void SetUp() override {
    RaceTest::SetUp();
    ASSERT_TRUE(window_.Ok());
    savedW_ = g_ScreenW;
    savedH_ = g_ScreenH;
    g_ScreenW = kW;
    g_ScreenH = kH;
    SetCamera(0, 0, 0, 0);
    g_CameraScale = 1;
    LoadShieldImage();
    ASSERT_TRUE(img_Shield);
  }
  void TearDown() override {
    TParticle::ClearAll();
    g_ScreenW = savedW_;
    g_ScreenH = savedH_;
    SetCamera(0, 0, 0, 0);
    RaceTest::TearDown();
  }
  static void SetCamera(float prevX, float prevY, float x, float y) {
    g_PrevCameraX = prevX;
    g_PrevCameraY = prevY;
    g_CameraX = x;
    g_CameraY = y;
  }
  TCarPtr Ship(int controller = 0) {
    return AddCar(1, controller, 0, 0);
  }
  // What one ship frame leaves on a cleared screen.
  plat::PixmapPtr Frame(float tween) {
    plat::Cls();
    DrawShips(world_, tween);
    return testsupport::GrabWholeScreen();
  }

private:
  testsupport::HeadlessWindow window_{kW, kH};
  int savedW_ = 0, savedH_ = 0;
};

TEST_F(ShipDrawTest, BlendsPositionAndCameraByTheTween) {
  const TCarPtr car = Ship();
  ASSERT_TRUE(ShipPicture(car->id));
  struct Case {
    float scale;
    double oldx, x;
    float prevCamX, camX, tween;
    double screenX;  // where the ship's handle must land
  };
  // The last: moved from 0 to 10 at zoom 2 with the camera going from 40 to
  // 80; half way is 5 x 2 plus a camera of 60.
  const Case cases[] = {{1, 50, 150, 0, 0, 0, 50},   {1, 50, 150, 0, 0, 0.5f, 100}, {1, 50, 150, 0, 0, 1, 150},
                        {2, 0, 10, 40, 80, 0, 40},   {2, 0, 10, 40, 80, 0.5f, 70},  {2, 0, 10, 40, 80, 1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " tween " << c.tween << " camera " << c.camX);
    g_CameraScale = c.scale;
    // The picture's lit part need not be centred on its handle: find where it
    // lies for a ship standing still at a known point first.
    SetCamera(0, 0, 0, 0);
    car->oldx = car->x = 100 / c.scale;
    car->oldy = car->y = 60 / c.scale;
    const double offset = FindLit(*Frame(1), 60).centreX - 100;
    SetCamera(c.prevCamX, 0, c.camX, 0);
    car->oldx = c.oldx;
    car->x = c.x;
    EXPECT_NEAR(FindLit(*Frame(c.tween), 60).centreX, c.screenX + offset, 1.0);
  }

  car->damage = 100;  // a wreck leaves only its smoke
  EXPECT_EQ(FindLit(*Frame(1)).count, 0);
}

TEST_F(ShipDrawTest, WeaponShieldIsFullStrengthInChangingColoursUntilBelowOne) {
  const TCarPtr car = Ship();
  car->x = car->oldx = 100;
  car->y = car->oldy = 60;
  car->colour = "ff0000";
  const auto shieldFrame = [&](float alpha) {
    car->weaponshieldalpha = alpha;
    plat::FxRandom().Seed(7);  // the same colours each time
    return FindLit(*Frame(1), 0);
  };
  const LitPixels bare = shieldFrame(0);
  const LitPixels full = shieldFrame(1);
  EXPECT_GT(full.count, bare.count) << "the shield is larger than the ship";
  EXPECT_EQ(shieldFrame(40).brightness, full.brightness) << "alpha above 1 draws as 1";
  EXPECT_LT(shieldFrame(0.5f).brightness, full.brightness);

  // Unseeded, each frame picks new colours.
  car->weaponshieldalpha = 40;
  const plat::PixmapPtr one = Frame(1), two = Frame(1);
  int changed = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) changed += testsupport::RgbAt(*one, x, y) == testsupport::RgbAt(*two, x, y) ? 0 : 1;
  }
  EXPECT_GT(changed, 100);

  // Raised at 40 it stays at full strength for about 650 updates.
  int updates = 0;
  while (car->weaponshieldalpha >= 1 && updates < 1000) {
    car->UpdateShieldAlpha();
    ++updates;
  }
  EXPECT_GE(updates, 649);
  EXPECT_LE(updates, 651);
}

TEST_F(ShipDrawTest, HitFlashInTheShipsColour) {
  const TCarPtr car = Ship();
  car->x = car->oldx = 100;
  car->y = car->oldy = 60;
  car->colour = "0000ff";
  const auto blue = [](testsupport::Rgb c) { return c.b > 100 && c.r < 40 && c.g < 40; };
  const int without = testsupport::CountPixels(*Frame(1), blue);
  car->shieldalpha = 1;
  EXPECT_GT(testsupport::CountPixels(*Frame(1), blue), without + 200);
}

TEST_F(ShipDrawTest, AfterimagesUseTheLatestCamera) {
  const TCarPtr car = Ship();
  g_CameraScale = 2;
  // Where the ship itself shows when it stands at (40, 30) under a camera at 10.
  SetCamera(10, 0, 10, 0);
  car->x = car->oldx = 40;
  car->y = car->oldy = 30;
  const LitPixels ship = FindLit(*Frame(0), 60);

  car->damage = 100;  // now only the afterimage is drawn
  car->l_blur.push_back(TBlur::CreateBlur(40, 30, 1, 0));
  SetCamera(-60, 0, 10, 0);
  const LitPixels blur = FindLit(*Frame(0), 60);
  ASSERT_GT(blur.count, 0);
  EXPECT_NEAR(blur.centreX, ship.centreX, 1) << "not at the blended camera (-60)";
  EXPECT_NEAR(blur.centreY, ship.centreY, 1);
}

TEST_F(ShipDrawTest, FeelerCirclesShowTheDiscsTheyTest) {
  const TCarPtr car = Ship();
  car->damage = 100;
  g_CameraScale = 1.5f;
  SetCamera(0, 0, 10, 0);
  car->coll_fleft.myx = 40;  // on the screen at 10 + 40 x 1.5 = 70
  car->coll_fleft.myy = 40;
  car->coll_fleft.mysize = 10;
  car->coll_fright.myx = 100;
  car->coll_fright.myy = 40;
  car->coll_fright.mysize = 10;
  car->coll_fright.mystate = 1;
  EXPECT_EQ(FindLit(*Frame(1), 0).count, 0) << "only with showcollcircles";

  g_ShipTuning.showcollcircles = 1;
  const plat::PixmapPtr screen = Frame(1);
  const LitPixels free = FindLit(*screen, 0, 0, 110, kH, 0);
  const LitPixels touched = FindLit(*screen, 110, 0, kW - 110, kH, 0);
  const double area = 3.14159 * 15 * 15;  // radius 10 at zoom 1.5
  EXPECT_NEAR(free.centreX, 70, 1.5);
  EXPECT_NEAR(free.centreY, 60, 1.5);
  EXPECT_NEAR(free.count, area, area * 0.1);
  EXPECT_NEAR(touched.centreX, 160, 1.5);
  EXPECT_NEAR(touched.count, area, area * 0.1);
  const testsupport::Rgb white = testsupport::RgbAt(*screen, 70, 60);
  const testsupport::Rgb red = testsupport::RgbAt(*screen, 160, 60);
  EXPECT_TRUE(white.r > 0 && white.r == white.g && white.g == white.b) << testsupport::ToString(white);
  EXPECT_TRUE(red.r > 0 && red.g == 0 && red.b == 0) << testsupport::ToString(red);
}

TEST_F(ShipDrawTest, MiniMapMarkersSixteenthSizeFromTheMapOrigin) {
  track_->mapoffsetx = 10;
  track_->mapoffsety = 4;
  const TCarPtr other = Ship();
  other->x = 2400;  // (10 + 150, 4 + 50)
  other->y = 800;
  const TCarPtr human = Ship(1);
  human->x = 640;  // (10 + 40, 4 + 40)
  human->y = 640;
  human->colour = "0000ff";

  plat::Cls();
  DrawShipsOnMap(world_);
  plat::PixmapPtr screen = testsupport::GrabWholeScreen();
  const LitPixels otherMark = FindLit(*screen, 130, 24, 60, 60, 60);
  const long long intact = FindLit(*screen, 130, 24, 60, 60, 0).brightness;
  const LitPixels humanMark = FindLit(*screen, 20, 14, 60, 60, 60);
  EXPECT_NEAR((otherMark.minX + otherMark.maxX) / 2.0, 160, 2);
  EXPECT_NEAR((otherMark.minY + otherMark.maxY) / 2.0, 54, 2);
  EXPECT_LE(otherMark.maxX - otherMark.minX, 18) << "40 pixels at 0.4";
  EXPECT_NEAR((humanMark.minX + humanMark.maxX) / 2.0, 50, 2);
  EXPECT_NEAR((humanMark.minY + humanMark.maxY) / 2.0, 44, 2);
  const auto blue = [](testsupport::Rgb c) { return c.b > c.r + 60 && c.b > c.g + 60; };
  EXPECT_GT(testsupport::CountPixels(*screen, blue), 10) << "the player's marker sits on a disc of its colour";

  other->damage = 100;  // wrecks stay on the map, faint
  plat::Cls();
  DrawShipsOnMap(world_);
  screen = testsupport::GrabWholeScreen();
  const LitPixels wreck = FindLit(*screen, 130, 24, 60, 60, 0);
  EXPECT_GT(wreck.count, 0);
  EXPECT_NEAR(static_cast<double>(wreck.brightness) / static_cast<double>(intact), 0.25, 0.06);

  // The map of the track being edited shows no ships of the race before.
  // The corner map shows the game's race: for the moment this one.
  ASSERT_NE(g_ShowMiniMap, 0);
  g_Race.track = track_;
  g_Race.cars = world_.cars;
  for (const int editing : {0, 1}) {
    g_EditingTrack = editing;
    plat::Cls();
    DrawMiniMap(*track_, 0);
    screen = testsupport::GrabWholeScreen();
    EXPECT_EQ(FindLit(*screen, 20, 14, 60, 60, 60).count > 0, editing == 0) << "editing " << editing;
  }
  g_EditingTrack = false;
  g_Race.cars.clear();
  g_Race.track.reset();
}

}  // namespace
