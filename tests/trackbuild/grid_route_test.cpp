// Lines derived from the tiles a player laid: on every stock track the road
// followed over its grid gives the very lines its description gives, and a
// broken road is reported at the cell where it stops.
#include <gtest/gtest.h>

#include <functional>

#include "platform/files.h"
#include "tests/support/stock_catalogue.h"
#include "tests/trackbuild/trackbuild_fixture.h"
#include "track/track_file.h"
#include "trackbuild/check.h"
#include "trackbuild/grid_route.h"

namespace {

using trackbuild::RouteFault;

// All derived lines are emptied, but the racing-line lists are kept, only cleared. DeriveLines
// then has only the tiles to work from, and any line it fails to rebuild shows in the file
// comparison.
void ClearLines(TTrack& track) {
  track.l_waylines.clear();
  for (auto& line : track.l_waypoints) line.clear();
  track.l_pitwaypoints.clear();
  track.l_wallpoints.clear();
}

TEST(GridRoute, StockTilesGiveTheStockLines) {
  for (std::string_view name : tbtest::kStockTracks) {
    const auto track = tbtest::CarriedTrack(name);
    // The file bytes are taken before the lines are cleared, so the comparison after derivation
    // needs every line rebuilt exactly.
    const auto carried = WriteTrackFile(*track);
    ClearLines(*track);
    const auto fault = trackbuild::DeriveLines(*track, testsupport::StockCatalogue());
    // gtest evaluates the streamed message only when the assertion fails, so fault is dereferenced
    // only when it holds a value.
    ASSERT_FALSE(fault.has_value()) << name << ": fault at " << fault->column << "," << fault->row;
    EXPECT_TRUE(WriteTrackFile(*track) == carried) << name;
    EXPECT_TRUE(trackbuild::CheckTrack(*track).empty()) << name;
  }
}

// Only the tile counts are compared, so two catalogues with the same number of different tiles
// would still pass.
TEST(GridRoute, TheCarriedCatalogueIsTheSourceTreeOne) {
  const tilecat::Catalogue* carried = trackbuild::CarriedCatalogue();
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->tiles.size(), testsupport::StockCatalogue().tiles.size());
}

// Test_Track: the route enters (5,5) heading east with 12 11 10 9 1 1 3R ...
// and the pit lane runs 18 18 18 from the pit entry.
TEST(GridRoute, FaultsNameWhereTheRoadStops) {
  // change edits the track before derivation; column and row are -1 for a fault that belongs to no
  // single cell.
  struct Case {
    const char* what;
    std::function<void(TTrack&)> change;
    RouteFault::Kind kind;
    int column, row;
  };
  const std::vector<Case> cases = {
      {"a straight taken away", [](TTrack& t) { t.tile_level[1][10][5] = TTileData{}; }, RouteFault::Kind::kRoadBreaks,
       10, 5},
      {"a straight turned across the road", [](TTrack& t) { t.tile_level[1][10][5].rotation = 90; },
       RouteFault::Kind::kRoadBreaks, 10, 5},
      {"no leading grid tile", [](TTrack& t) { t.tile_level[1][7][5] = TTileData{}; }, RouteFault::Kind::kStartingGrid,
       -1, -1},
  };
  for (const Case& c : cases) {
    const auto track = tbtest::CarriedTrack("Test_Track");
    // These preconditions stop the test if the carried Test_Track moves its tiles, since the
    // cases' cells would then change the wrong thing.
    ASSERT_EQ(track->tile_level[1][7][5].id, 9) << "Track_10 where the description lays it";
    ASSERT_EQ(track->tile_level[1][10][5].id, 0) << "a straight after the start line";
    c.change(*track);
    // The bytes are taken after the change and before derivation, so the comparison shows that a
    // failing DeriveLines leaves the track as it found it.
    const auto before = WriteTrackFile(*track);
    const auto fault = trackbuild::DeriveLines(*track, testsupport::StockCatalogue());
    ASSERT_TRUE(fault.has_value()) << c.what;
    EXPECT_EQ(fault->kind, c.kind) << c.what;
    EXPECT_EQ(std::pair(fault->column, fault->row), std::pair(c.column, c.row)) << c.what;
    EXPECT_TRUE(WriteTrackFile(*track) == before) << c.what << ": a fault changes nothing";
  }
}

TEST(GridRoute, APitLaneWithAGapIsReported) {
  const auto track = tbtest::CarriedTrack("Test_Track");
  // The removed flag ends both loops at the first level 1 cell holding id 17, searching column by
  // column over the 30 x 24 grid.
  int removed = 0;
  for (int x = 0; x < 30 && !removed; ++x)
    for (int y = 0; y < 24 && !removed; ++y)
      if (track->tile_level[1][x][y].id == 17) {  // Track_18.png, the pit lane
        track->tile_level[1][x][y] = TTileData{};
        removed = 1;
      }
  ASSERT_TRUE(removed);
  const auto fault = trackbuild::DeriveLines(*track, testsupport::StockCatalogue());
  ASSERT_TRUE(fault.has_value());
  // Only the kind is checked, because the cell is whichever pit tile the search happened to find
  // first.
  EXPECT_EQ(fault->kind, RouteFault::Kind::kPitBreaks);
}

}  // namespace
