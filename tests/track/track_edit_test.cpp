// The editor's operations on the track, driven by a mouse and keys pushed
// through the platform as the window system would send them.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "shell/globals.h"
#include "tests/support/headless_window.h"
#include "tests/support/input_events.h"
#include "tests/track/track_fixture.h"
#include "track/camera.h"
#include "track/track.h"

namespace {

enum Vk { kVkLeftShift = 160, kVkLeftControl = 162 };

// The stock tiles: Track_3.png (index 2) is a 2x2 wide corner.
constexpr int kWideCorner = 2;
constexpr int kStraight = 0;

class TrackEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(window_.Ok());
    track_.tileset = TTileSet::Create();
    ASSERT_GT(track_.tileset->tracktile_array.size(), 3u);
    ASSERT_GT(track_.tileset->objecttile_array.size(), 1u);
    g_CameraX = g_CameraY = 0;
    g_SelectedTile = 0;
  }
  void TearDown() override {
    input_.ReleaseAllKeys();
    g_CameraX = g_CameraY = 0;
    g_SelectedTile = 0;
  }
  // The mouse at a screen point, with the left Ctrl and Shift as given.
  void Mouse(int x, int y, bool ctrl = false, bool shift = false) {
    input_.MouseMove(x, y);
    input_.Key(kVkLeftControl, ctrl);
    input_.Key(kVkLeftShift, shift);
    plat::PollSystem();
  }
  const TTileData& Cell(int x, int y) const { return track_.tile_level[1][x][y]; }

  testsupport::HeadlessWindow window_{800, 600};
  testsupport::InputEvents input_;
  TTrack track_;
};

TEST_F(TrackEditTest, WideTileCoversFourCellsAndCtrlClickOnAnyRemovesAll) {
  g_CameraX = -512.0f;
  g_CameraY = -256.0f;
  g_SelectedTile = kWideCorner;
  track_.currentrot = 90;
  Mouse(100, 50);
  track_.PlaceTile();
  EXPECT_EQ(Cell(2, 1), (TTileData{kWideCorner, 90, -1, -1, 0}));
  for (const auto& [x, y] : {std::pair{3, 1}, {2, 2}, {3, 2}}) {
    EXPECT_EQ(Cell(x, y), (TTileData{-1, 0, 2, 1, 0})) << x << "," << y;
  }
  // Cell (3, 2) lies at world (768..1023, 512..767).
  Mouse(800 - 512 - 20, 600 - 256 - 20, true);
  track_.PlaceTile();
  for (int x = 2; x <= 3; ++x) {
    for (int y = 1; y <= 2; ++y) EXPECT_EQ(Cell(x, y), TTileData{}) << x << "," << y;
  }
}

TEST_F(TrackEditTest, TileOverPartOfAnotherRemovesTheWholeOther) {
  g_SelectedTile = kWideCorner;
  Mouse(10, 10);
  track_.PlaceTile();
  g_SelectedTile = kStraight;
  Mouse(256 + 10, 256 + 10);  // cell (1, 1), a covered cell of the corner
  track_.PlaceTile();
  EXPECT_EQ(Cell(1, 1), (TTileData{kStraight, 0, -1, -1, 0}));
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}}) EXPECT_EQ(Cell(x, y), TTileData{}) << x << "," << y;
}

// Nothing outside the 30 x 24 grid is ever written: a wide tile at the last
// column or row is refused whole, and a file's covered cells that point
// outside the grid or at each other are emptied without harm.
TEST_F(TrackEditTest, NoCellOutsideTheGridIsWritten) {
  g_CameraX = 800 - 7680;
  g_CameraY = 600 - 6144;
  g_SelectedTile = kWideCorner;
  for (const auto& [mx, my] : {std::pair{790, 300}, {300, 590}, {790, 590}}) {
    Mouse(mx, my);
    track_.PlaceTile();
  }
  for (const auto& level : track_.tile_level)
    for (const auto& column : level)
      for (const TTileData& cell : column) EXPECT_EQ(cell, TTileData{});

  track_.tile_level[1][29][23] = TTileData{kWideCorner, 0, -1, -1, 0};  // as a file may hold it
  track_.tile_level[1][4][4] = TTileData{-1, 0, 5, 4, 0};
  track_.tile_level[1][5][4] = TTileData{-1, 0, 4, 4, 0};
  track_.tile_level[1][6][6] = TTileData{-1, 0, 40, -7, 0};
  track_.DeleteTile(29, 23);
  track_.DeleteTile(4, 4);
  track_.DeleteTile(6, 6);
  track_.DeleteTile(30, 0);
  track_.DeleteTile(-1, 5);
  for (const auto& [x, y] : {std::pair{29, 23}, {4, 4}, {5, 4}, {6, 6}}) EXPECT_EQ(Cell(x, y), TTileData{});
}

TEST_F(TrackEditTest, WallPointsSnapOtherLinesDoNot) {
  Mouse(100, 70);
  track_.PlaceWayPoint(track_.l_wallpoints, 1);
  track_.PlaceWayPoint(track_.l_pitwaypoints, 0);
  g_SelectedTile = 1;
  track_.currentrot = 45;
  track_.PlaceObject();
  ASSERT_EQ(track_.l_wallpoints.size(), 1u);
  EXPECT_EQ(std::tuple(track_.l_wallpoints[0]->id, track_.l_wallpoints[0]->x, track_.l_wallpoints[0]->y),
            std::tuple(1, 96, 64));
  ASSERT_EQ(track_.l_pitwaypoints.size(), 1u);
  EXPECT_EQ(std::pair(track_.l_pitwaypoints[0]->x, track_.l_pitwaypoints[0]->y), std::pair(100, 70));
  ASSERT_EQ(track_.l_objects.size(), 1u);
  EXPECT_EQ(*track_.l_objects[0], (TTileData{1, 45, 96, 64, 0}));

  // Shift starts a new wall and puts a pad beneath the others; Ctrl moves
  // the nearest point instead of adding one.
  Mouse(300, 200, false, true);
  track_.PlaceWayPoint(track_.l_wallpoints, 1);
  track_.PlaceObject();
  EXPECT_EQ(track_.l_wallpoints.back()->id, 0);
  EXPECT_EQ(track_.l_objects.front()->parentx, 288);
  Mouse(110, 75, true);
  track_.PlaceWayPoint(track_.l_wallpoints, 1);
  ASSERT_EQ(track_.l_wallpoints.size(), 2u);
  EXPECT_EQ(std::pair(track_.l_wallpoints[0]->x, track_.l_wallpoints[0]->y), std::pair(96, 64));
  Mouse(280, 190, true);
  track_.PlaceWayPoint(track_.l_wallpoints, 0);
  EXPECT_EQ(std::pair(track_.l_wallpoints[1]->x, track_.l_wallpoints[1]->y), std::pair(280, 190));
  TTrack::DeleteWayPoint(track_.l_wallpoints);
  TTrack::DeleteWayPoint(track_.l_wallpoints);
  TTrack::DeleteWayPoint(track_.l_wallpoints);
  EXPECT_TRUE(track_.l_wallpoints.empty());
}

TEST_F(TrackEditTest, CheckpointLinesTakeTwoClicksEach) {
  g_CameraX = -1000;
  for (const auto& [x, y] : {std::pair{10, 20}, {10, 220}, {400, 20}}) {
    Mouse(x, y);
    track_.PlaceWayline();
  }
  ASSERT_EQ(track_.l_waylines.size(), 2u);
  const TWayLine& first = *track_.l_waylines[0];
  EXPECT_EQ(std::tuple(first.id, first.x1, first.y1, first.x2, first.y2), std::tuple(1, 1010, 20, 1010, 220));
  const TWayLine& second = *track_.l_waylines[1];
  EXPECT_EQ(std::tuple(second.id, second.x1, second.y1, second.x2, second.y2), std::tuple(2, 1400, 20, -1, -1));

  int nx = 0, ny = 0;
  track_.GetNearestWayLineXY(15, 210, nx, ny, 1);
  EXPECT_EQ(std::pair(nx, ny), std::pair(1010, 220));
  Mouse(30, 240, true);
  track_.PlaceWayline();
  EXPECT_EQ(std::pair(first.x2, first.y2), std::pair(1030, 240));

  track_.DeleteWayline();
  ASSERT_EQ(track_.l_waylines.size(), 1u);
  EXPECT_EQ(track_.l_waylines[0]->x2, 1030);
}

TEST_F(TrackEditTest, ClosestObjectIsTheFirstOfEquals) {
  EXPECT_EQ(track_.GetClosestOb(0, 0), -1);
  for (const int x : {500, 100, 300, 100}) track_.l_objects.push_back(std::make_shared<TTileData>(TTileData{0, 0, x, 0, 0}));
  EXPECT_EQ(track_.GetClosestOb(90, 0), 2);
  EXPECT_EQ(track_.GetClosestOb(100000, 0), 1);
  track_.RemoveObject(2);
  track_.RemoveObject(9);
  EXPECT_EQ(track_.l_objects.size(), 3u);
  EXPECT_EQ(track_.GetClosestOb(90, 0), 3);
}

}  // namespace
