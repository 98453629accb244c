/*
 * Draws a track on a headless screen and reads the pixels back to check DrawTrack and DrawMiniMap.
 * The tests cover tile tinting, the pit lane's colour by race type, skipping tile indices past the
 * palette, wall placement under zoom, dimmed spent pads and the mini-map option. Each test clears
 * to black, draws, grabs the screen and judges boxes by their brightest pixel.
 */
#include <gtest/gtest.h>

#include "common/camera.h"
#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "shell/view_options.h"
#include "tests/support/headless_window.h"
#include "tests/support/screen_pixels.h"
#include "tests/track/track_fixture.h"
#include "track/track.h"
#include "view/track_view.h"

namespace {

using testsupport::Rgb;

// A real track (real tile pictures) drawn on a headless 800x600 screen, the
// camera at the origin so world and screen coincide at zoom 1.
class TrackDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(window_.Ok());
    // The glow picture is a global that outlives each test, so only the first test that finds it
    // missing loads it.
    if (!img_Glow) LoadGlowImage();
    g_Detail = 1;
    g_RaceType = 1;
    g_ShowMiniMap = 1;
    g_CameraX = g_CameraY = g_PrevCameraX = g_PrevCameraY = 0;
    track_ = TTrack::Create();
    ASSERT_GE(track_->tileset->tracktile_array.size(), 18u);
    track_->SetTrackColour(3);  // blue
  }
  plat::PixmapPtr DrawAndGrab() {
    // Clearing to black first means any lit pixel came from this draw, not an earlier one.
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    DrawTrack(*track_, 1);
    return testsupport::GrabWholeScreen();
  }
  // The brightest pixel of a box, leaving out the background net's lines
  // (every 32 pixels with the camera at the origin).
  static Rgb Brightest(const plat::Pixmap& p, int x0, int y0, int size) {
    Rgb best;
    for (int y = y0; y < y0 + size; ++y) {
      for (int x = x0; x < x0 + size; ++x) {
        // Skipping columns and rows divisible by 32 drops the net; in the box from 8 to 247, for
        // example, that is 32, 64 and so on up to 224.
        if (x % 32 == 0 || y % 32 == 0) continue;
        const Rgb c = testsupport::RgbAt(p, x, y);
        if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
      }
    }
    return best;
  }
  testsupport::HeadlessWindow window_{800, 600};
  std::shared_ptr<TTrack> track_;
};

TEST_F(TrackDrawTest, TilesTakeTheTrackColourAndThePitLaneIsGreenOrGrey) {
  g_Detail = 0;  // plain background lines stay faint
  trackfixture::PlaceTile(*track_, 0, 0, 0);   // a straight
  trackfixture::PlaceTile(*track_, 17, 1, 0);  // the pit lane
  auto screen = DrawAndGrab();
  const Rgb road = Brightest(*screen, 8, 8, 240);
  EXPECT_GT(road.b, 200);
  EXPECT_LT(road.r, 60) << testsupport::ToString(road);
  // Cell (1, 0) starts at x 256, so this box sits 8 pixels into the pit-lane tile, as the road box
  // does in cell (0, 0).
  const Rgb pit = Brightest(*screen, 264, 8, 240);
  EXPECT_GT(pit.g, 200);
  EXPECT_LT(pit.r, 60) << testsupport::ToString(pit);

  // Under race types 3 and 4 the same pit-lane tile must come out grey: its channels within 2 of
  // each other and green above 90.
  for (int raceType : {3, 4}) {
    g_RaceType = raceType;
    screen = DrawAndGrab();
    const Rgb grey = Brightest(*screen, 264, 8, 240);
    EXPECT_NEAR(grey.r, grey.g, 2) << "race type " << raceType;
    EXPECT_NEAR(grey.g, grey.b, 2) << "race type " << raceType;
    EXPECT_GT(grey.g, 90);
  }
}

TEST_F(TrackDrawTest, TileIndexOutsideThePaletteIsNotDrawn) {
  g_Detail = 0;
  // Index 40 is taken to lie past the palette, which the setup only checks holds at least 18
  // tiles.
  trackfixture::PlaceTile(*track_, 40, 0, 0);
  auto screen = DrawAndGrab();
  EXPECT_LT(Brightest(*screen, 8, 8, 240).b, 140) << "only the faint background net";
  plat::Cls();
  DrawMiniMap(*track_, 0);
  screen = testsupport::GrabWholeScreen();
  EXPECT_EQ(testsupport::CountPixels(*screen, [](Rgb c) { return c.r + c.g + c.b > 0; }), 0);
}

TEST_F(TrackDrawTest, WallsLieOnTheSamePixelsWithAndWithoutGlow) {
  g_CameraScale = 0.6f;
  track_->l_wallpoints.push_back(std::make_shared<TWayPoint>(TWayPoint{0, 100, 500}));
  track_->l_wallpoints.push_back(std::make_shared<TWayPoint>(TWayPoint{1, 1100, 500}));
  // World y 500 at zoom 0.6 is screen row 300; x from 60 to 660.
  g_Detail = 0;
  auto thin = DrawAndGrab();
  g_Detail = 1;
  auto glow = DrawAndGrab();
  for (int x : {100, 350, 600}) {
    EXPECT_GT(testsupport::RgbAt(*thin, x, 300).r, 200) << x;
    EXPECT_GT(testsupport::RgbAt(*glow, x, 300).b, 150) << x;
    EXPECT_LT(testsupport::RgbAt(*thin, x, 310).r, 200) << "plain walls are one pixel wide";
  }
  EXPECT_LT(testsupport::RgbAt(*thin, 700, 300).r, 200) << "the wall ends at x 660";
}

TEST_F(TrackDrawTest, SpentPadsShowAtHalfStrength) {
  g_Detail = 0;
  track_->l_objects.push_back(std::make_shared<TTileData>(TTileData{0, 0, 200, 200, 0}));
  track_->l_objects.push_back(std::make_shared<TTileData>(TTileData{0, 0, 500, 200, 0}));
  g_GameClock = 1000;
  // Only the second pad is given a life value, 5000, with the game clock at 1000; that pad is the
  // one expected at half strength.
  track_->l_objects[1]->life = 5000;
  const auto screen = DrawAndGrab();
  const Rgb fresh = Brightest(*screen, 170, 170, 60);
  const Rgb spent = Brightest(*screen, 470, 170, 60);
  EXPECT_GT(fresh.r + fresh.g + fresh.b, 200);
  // The spent pad must be half the fresh pad's summed brightness, give or take 30; a fresh sum of
  // 600, for example, needs a spent sum between 270 and 330.
  EXPECT_NEAR(spent.r + spent.g + spent.b, (fresh.r + fresh.g + fresh.b) / 2, 30);
}

TEST_F(TrackDrawTest, MiniMapOptionOffDrawsNoPreview) {
  trackfixture::PlaceTile(*track_, 0, 0, 0);
  g_ShowMiniMap = 0;
  plat::Cls();
  // With the option off, nothing is drawn even with a tile placed; turning it back on must light
  // more than 20 pixels.
  DrawMiniMap(*track_, 1);
  auto screen = testsupport::GrabWholeScreen();
  EXPECT_EQ(testsupport::CountPixels(*screen, [](Rgb c) { return c.r + c.g + c.b > 0; }), 0);
  g_ShowMiniMap = 1;
  plat::Cls();
  DrawMiniMap(*track_, 0);
  screen = testsupport::GrabWholeScreen();
  EXPECT_GT(testsupport::CountPixels(*screen, [](Rgb c) { return c.r + c.g + c.b > 0; }), 20);
}

}  // namespace
