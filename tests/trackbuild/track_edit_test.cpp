// The editor's operations on a track, given cells, world points, tiles and
// rotations: no mouse or editor state is needed.
#include <gtest/gtest.h>

#include "tests/support/headless_window.h"
#include "track/track.h"
#include "trackbuild/track_edit.h"

namespace {

// The stock tiles: Track_3.png (index 2) is a 2x2 wide corner.
constexpr int kWideCorner = 2;
// Index 0 is a 1x1 tile, so placing it fills exactly one cell.
constexpr int kStraight = 0;

// Each test gets a fresh, empty track with its own tile set.
class TrackEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The set must hold more than three track tiles and more than one object tile, so kWideCorner
    // and pad ids 0 and 1 exist.
    ASSERT_TRUE(window_.Ok());
    track_.tileset = TTileSet::Create();
    ASSERT_GT(track_.tileset->tracktile_array.size(), 3u);
    ASSERT_GT(track_.tileset->objecttile_array.size(), 1u);
  }
  // All tile edits in these tests work on level 1.
  const TTileData& Cell(int x, int y) const { return track_.tile_level[1][x][y]; }

  // As the first member, window_ is built before track_ and destroyed after it.
  testsupport::HeadlessWindow window_{800, 600};
  TTrack track_;
};

// The expected cell fits 256-pixel cells: 612 / 256 is 2.39 and 306 / 256 is 1.19.
TEST_F(TrackEditTest, WideTileCoversFourCellsAndDeletingAnyRemovesAll) {
  // World (612, 306) is the mouse at (100, 50) with the camera at (-512, -256).
  const trackedit::Cell at = trackedit::CellAt(track_, 612, 306);
  EXPECT_EQ(std::pair(at.x, at.y), std::pair(2, 1));
  EXPECT_TRUE(trackedit::PlaceTile(track_, at, kWideCorner, 90));
  // The anchor holds the tile and its rotation with parent -1,-1; each covered cell holds id -1
  // and points back to the anchor (2, 1).
  EXPECT_EQ(Cell(2, 1), (TTileData{kWideCorner, 90, -1, -1, 0}));
  for (const auto& [x, y] : {std::pair{3, 1}, {2, 2}, {3, 2}}) {
    EXPECT_EQ(Cell(x, y), (TTileData{-1, 0, 2, 1, 0})) << x << "," << y;
  }
  // Deleting a covered cell goes through its parent to the anchor, so all four cells empty, not
  // just (3, 2).
  trackedit::DeleteTile(track_, {3, 2});
  for (int x = 2; x <= 3; ++x) {
    for (int y = 1; y <= 2; ++y) EXPECT_EQ(Cell(x, y), TTileData{}) << x << "," << y;
  }
}

TEST_F(TrackEditTest, TileOverPartOfAnotherRemovesTheWholeOther) {
  ASSERT_TRUE(trackedit::PlaceTile(track_, {0, 0}, kWideCorner, 0));
  // Cell (1, 1) belonged to the corner anchored at (0, 0), so the straight takes it and the rest
  // of the corner goes.
  ASSERT_TRUE(trackedit::PlaceTile(track_, {1, 1}, kStraight, 0));  // a covered cell of the corner
  EXPECT_EQ(Cell(1, 1), (TTileData{kStraight, 0, -1, -1, 0}));
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}}) EXPECT_EQ(Cell(x, y), TTileData{}) << x << "," << y;
  // A refused placement writes nothing, as the check on (5, 5) shows.
  EXPECT_FALSE(trackedit::PlaceTile(track_, {5, 5}, 999, 0)) << "a tile outside the palette";
  EXPECT_EQ(Cell(5, 5), TTileData{});
}

// Nothing outside the 30 x 24 grid is ever written: a wide tile at the last
// column or row is refused whole, and a file's covered cells that point
// outside the grid or at each other are emptied without harm.
TEST_F(TrackEditTest, NoCellOutsideTheGridIsWritten) {
  // A 2x2 tile anchored at column 29 or row 23 would cover column 30 or row 24, so the whole tile
  // is refused; negative cells are refused too.
  for (const auto& at : {trackedit::Cell{29, 10}, {10, 23}, {29, 23}, {-1, 3}, {3, -1}}) {
    EXPECT_FALSE(trackedit::PlaceTile(track_, at, kWideCorner, 0)) << at.x << "," << at.y;
  }
  for (const auto& level : track_.tile_level)
    for (const auto& column : level)
      for (const TTileData& cell : column) EXPECT_EQ(cell, TTileData{});

  // These are hand-made cells: a wide anchor whose covered cells would fall off the grid, two
  // covered cells pointing at each other, and one pointing far outside.
  track_.tile_level[1][29][23] = TTileData{kWideCorner, 0, -1, -1, 0};  // as a file may hold it
  track_.tile_level[1][4][4] = TTileData{-1, 0, 5, 4, 0};
  track_.tile_level[1][5][4] = TTileData{-1, 0, 4, 4, 0};
  track_.tile_level[1][6][6] = TTileData{-1, 0, 40, -7, 0};
  // DeleteTile must return on each of these and on cells off the grid, emptying what it can reach
  // without writing outside it.
  for (const auto& at : {trackedit::Cell{29, 23}, {4, 4}, {6, 6}, {30, 0}, {-1, 5}}) trackedit::DeleteTile(track_, at);
  for (const auto& [x, y] : {std::pair{29, 23}, {4, 4}, {5, 4}, {6, 6}}) EXPECT_EQ(Cell(x, y), TTileData{});
}

TEST_F(TrackEditTest, PointsPadsAndTheirSnapping) {
  // A false flag adds to the current wall, and the true flag starts a new wall, whose first point
  // is given id 0.
  trackedit::AddWayPoint(track_.l_wallpoints, 100, 70, false);
  trackedit::AddWayPoint(track_.l_wallpoints, 300, 200, true);
  EXPECT_EQ(std::tuple(track_.l_wallpoints[0]->id, track_.l_wallpoints[1]->id), std::tuple(1, 0))
      << "a new wall's first point has id 0";
  // Positions snap down to multiples of 32 (100,70 to 96,64; 300 to 288), and a true flag puts the
  // pad at the front of the list.
  EXPECT_TRUE(trackedit::PlaceObject(track_, 100, 70, 1, 45, false));
  EXPECT_TRUE(trackedit::PlaceObject(track_, 300, 200, 0, 0, true));
  // Pad id 99 is refused, so the list keeps two entries.
  EXPECT_FALSE(trackedit::PlaceObject(track_, 300, 200, 99, 0, false));
  ASSERT_EQ(track_.l_objects.size(), 2u);
  EXPECT_EQ(*track_.l_objects[1], (TTileData{1, 45, 96, 64, 0})) << "pads snap to the 32 grid";
  EXPECT_EQ(track_.l_objects[0]->parentx, 288) << "beneath the others: first in the list";

  // The point nearest to where the search starts moves to where it is put.
  trackedit::MoveNearestWayPoint(track_.l_wallpoints, 290, 190, 288, 160);
  EXPECT_EQ(std::pair(track_.l_wallpoints[1]->x, track_.l_wallpoints[1]->y), std::pair(288, 160));
  EXPECT_EQ(track_.l_wallpoints[0]->x, 100);
  TWayPointList empty;
  // On an empty list the call must simply return.
  trackedit::MoveNearestWayPoint(empty, 0, 0, 1, 1);
  // Three deletes on two points: the third, on an empty list, must do nothing.
  for (int i = 0; i < 3; ++i) trackedit::DeleteWayPoint(track_.l_wallpoints);
  EXPECT_TRUE(track_.l_wallpoints.empty());
}

TEST_F(TrackEditTest, CheckpointLinesTakeTwoClicksEach) {
  // With no checkpoint lines there is no end to find.
  EXPECT_FALSE(trackedit::NearestWayLineEnd(track_, 0, 0));
  for (const auto& [x, y] : {std::pair{1010, 20}, {1010, 220}, {1400, 20}}) trackedit::PlaceWayline(track_, x, y);
  ASSERT_EQ(track_.l_waylines.size(), 2u);
  const TWayLine& first = *track_.l_waylines[0];
  EXPECT_EQ(std::tuple(first.id, first.x1, first.y1, first.x2, first.y2), std::tuple(1, 1010, 20, 1010, 220));
  const TWayLine& second = *track_.l_waylines[1];
  EXPECT_EQ(std::tuple(second.id, second.x1, second.y1, second.x2, second.y2), std::tuple(2, 1400, 20, -1, -1));

  const auto nearest = trackedit::NearestWayLineEnd(track_, 1015, 210);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(std::pair(nearest->x, nearest->y), std::pair(1010, 220));
  trackedit::MoveNearestWayLineEnd(track_, 1030, 240);
  EXPECT_EQ(std::pair(first.x2, first.y2), std::pair(1030, 240));

  trackedit::DeleteWayline(track_);
  ASSERT_EQ(track_.l_waylines.size(), 1u);
  EXPECT_EQ(track_.l_waylines[0]->x2, 1030);
}

TEST_F(TrackEditTest, ClosestObjectIsTheFirstOfEquals) {
  // With no objects the result is -1.
  EXPECT_EQ(trackedit::GetClosestOb(track_, 0, 0), -1);
  for (const int x : {500, 100, 300, 100}) track_.l_objects.push_back(std::make_shared<TTileData>(TTileData{0, 0, x, 0, 0}));
  // The results number objects from 1: x=100 lies at positions 2 and 4, both 10 from x=90, and the
  // first gives 2; the pad at x=500, position 1, is nearest to 100000.
  EXPECT_EQ(trackedit::GetClosestOb(track_, 90, 0), 2);
  EXPECT_EQ(trackedit::GetClosestOb(track_, 100000, 0), 1);
  // RemoveObject uses the same numbering, removing the first x=100. Number 9 is past the end and
  // removes nothing, so three remain, and the other x=100, now third, is nearest.
  trackedit::RemoveObject(track_, 2);
  trackedit::RemoveObject(track_, 9);
  EXPECT_EQ(track_.l_objects.size(), 3u);
  EXPECT_EQ(trackedit::GetClosestOb(track_, 90, 0), 3);
}

// Tiles step 90 forward, wrapping 270 to 0 and rounding a stray 315 to 0. Pads step 15 either way:
// forward wraps 360 to 0, backward takes 0 to 360.
TEST(TrackEditTurns, TilesTurnByQuartersAndPadsBy15Degrees) {
  EXPECT_EQ(trackedit::TurnTile(0), 90);
  EXPECT_EQ(trackedit::TurnTile(270), 0);
  EXPECT_EQ(trackedit::TurnTile(315), 0);  // a stray value comes back into step
  EXPECT_EQ(trackedit::TurnPad(360, false), 0);
  EXPECT_EQ(trackedit::TurnPad(0, true), 360);
  EXPECT_EQ(trackedit::TurnPad(30, false), 45);
}

}  // namespace
