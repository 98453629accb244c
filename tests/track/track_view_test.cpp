#include <gtest/gtest.h>

#include "common/camera.h"
#include "platform/input.h"
#include "race/car.h"
#include "session/play_mode.h"
#include "shell/globals.h"
#include "shell/view_options.h"
#include "tests/support/headless_window.h"
#include "tests/support/input_events.h"
#include "track/track.h"
#include "view/track_view.h"

namespace {

// The zoom and camera of one track at 60 updates per second and game speed
// 60, so the step factor is 1.
class TrackViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = {g_UpdatesPerSecond, g_GameSpeed, g_View, g_GameClock, g_BombZoomUntil};
    g_UpdatesPerSecond = 60;
    g_GameSpeed = 60;
    g_GameClock = 0;
    g_BombZoomUntil = 0;
    g_CameraX = g_CameraY = g_PrevCameraX = g_PrevCameraY = 0;
    g_CurrentTrack = std::make_shared<TTrack>();
    g_Race.track = g_CurrentTrack;
    g_Race.cars.clear();
  }
  void TearDown() override {
    std::tie(g_UpdatesPerSecond, g_GameSpeed, g_View, g_GameClock, g_BombZoomUntil) = saved_;
    g_CurrentTrack.reset();
    g_Race.track.reset();
    g_Race.cars.clear();
  }
  TTrack& Track() { return *g_CurrentTrack; }
  void AddHuman(double x, double y) {
    auto car = std::make_shared<TCar>();
    car->controller = 1;
    car->x = x;
    car->y = y;
    g_Race.Add(car);
  }
  // Runs updates until the clock reaches `until`, one every 16 ms.
  void RunUntil(int until) {
    for (; g_GameClock < until; g_GameClock += 16) UpdateTrackView();
  }

  std::tuple<int, int, int, int, int> saved_;
};

TEST_F(TrackViewTest, CameraCentresThePlayersShip) {
  testsupport::HeadlessWindow window(1024, 768);
  ASSERT_TRUE(window.Ok());
  AddHuman(3000, 2000);
  g_PlayMode = TPlayMode::kRacing;
  g_Race.racestatus = 1;
  g_CameraScale = 0.8f;
  g_View = 4;
  g_CameraX = 5;
  g_CameraY = 7;
  UpdateTrackView();
  EXPECT_FLOAT_EQ(g_CameraX, -1888);
  EXPECT_FLOAT_EQ(g_CameraY, -1216);
  EXPECT_FLOAT_EQ(g_PrevCameraX, 5);
  EXPECT_FLOAT_EQ(g_PrevCameraY, 7);

  // Without a player's ship the camera centres the world origin.
  g_Race.cars.clear();
  UpdateTrackView();
  EXPECT_FLOAT_EQ(g_CameraX, 512);
  EXPECT_FLOAT_EQ(g_CameraY, 384);
}

TEST_F(TrackViewTest, CountdownOpensFarOutThenEasesIntoTheView) {
  g_View = 3;
  g_PlayMode = TPlayMode::kRacing;
  g_Race.racestatus = 0;
  g_Race.gridstarttime = 0;
  g_CameraScale = 1.0f;
  UpdateTrackView();
  EXPECT_FLOAT_EQ(g_CameraScale, 0.2f) << "at once on the grid";
  RunUntil(1990);
  EXPECT_FLOAT_EQ(g_CameraScale, 0.2f) << "held until 2000 ms";
  RunUntil(2010);
  EXPECT_NEAR(g_CameraScale, 0.205f, 1e-5) << "then steps of 0.005";
  RunUntil(20000);
  EXPECT_NEAR(g_CameraScale, 1.0f, 0.005f);
}

TEST_F(TrackViewTest, RunningRaceRestsNearTheViewZoomAndBombZoomsOut) {
  const struct {
    int view;
    float zoom;
  } views[] = {{1, 1.5f}, {2, 1.25f}, {3, 1.0f}, {4, 0.8f}, {5, 0.6f}, {9, 1.0f}};
  g_PlayMode = TPlayMode::kRacing;
  g_Race.racestatus = 1;
  for (const auto& v : views) {
    g_View = v.view;
    g_CameraScale = 0.2f;
    RunUntil(g_GameClock + 2000);
    EXPECT_NEAR(g_CameraScale, v.zoom, 0.02f) << "view " << v.view;
  }
  g_View = 3;
  g_BombZoom = 1;
  g_BombZoomUntil = g_GameClock + 2000;
  RunUntil(g_GameClock + 1500);
  EXPECT_NEAR(g_CameraScale, 0.4f, 0.02f);
  RunUntil(g_GameClock + 2000);
  EXPECT_NEAR(g_CameraScale, 1.0f, 0.02f);
}

// The step of the zoom easing follows the game speed; the band within which
// it rests does not: 0.005 on the grid, 0.02 in the race.
TEST_F(TrackViewTest, ZoomRestsWithinAFixedBandWhateverTheGameSpeed) {
  struct Case {
    int gamespeed, updates, racestatus;
    float start, after;  // the view zoom is 1.0
  };
  for (const Case c : {
           // Half speed: steps of 0.01 in the race, still resting within 0.02.
           Case{30, 60, 1, 1.015f, 1.015f},
           Case{30, 60, 1, 1.03f, 1.02f},
           // Double speed: steps of 0.04, yet it moves when 0.03 away.
           Case{100, 50, 1, 1.03f, 0.99f},
           // On the grid (after 2 s): steps of 0.0025 at half speed, band 0.005.
           Case{30, 60, 0, 1.004f, 1.004f},
           Case{30, 60, 0, 1.006f, 1.0035f},
           Case{100, 50, 0, 1.008f, 0.998f},
       }) {
    g_GameSpeed = c.gamespeed;
    g_UpdatesPerSecond = c.updates;
    g_View = 3;
    g_PlayMode = TPlayMode::kRacing;
    g_Race.racestatus = c.racestatus;
    g_Race.gridstarttime = 0;
    g_GameClock = 5000;
    g_CameraScale = c.start;
    UpdateTrackView();
    EXPECT_NEAR(g_CameraScale, c.after, 1e-5) << c.gamespeed << "/" << c.updates << " from " << c.start;
  }
}

TEST_F(TrackViewTest, EditorScrollsWithTheCursorKeysInsideTheTrack) {
  testsupport::HeadlessWindow window(800, 600);
  ASSERT_TRUE(window.Ok());
  testsupport::InputEvents input;
  g_PlayMode = TPlayMode::kEditing;
  g_EditingTrack = true;
  g_CameraScale = 1;
  g_CameraX = -200;
  input.Key(37, true);  // cursor left
  plat::PollSystem();
  for (int i = 0; i < 10; ++i) UpdateCamera();
  EXPECT_FLOAT_EQ(g_CameraX, -40);
  for (int i = 0; i < 10; ++i) UpdateCamera();
  EXPECT_FLOAT_EQ(g_CameraX, 0) << "never beyond the track's left edge";
  input.Key(37, false);
  input.Key(39, true);  // cursor right
  plat::PollSystem();
  for (int i = 0; i < 500; ++i) UpdateCamera();
  EXPECT_FLOAT_EQ(g_CameraX, 800 - 7680);
  input.Key(39, false);
  plat::PollSystem();
}

}  // namespace
