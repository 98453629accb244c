/*
 * Checks the stock tile catalogue and the geometry helpers that track building uses. The stock
 * catalogue comes from the test-support helper and is shared by the tests, which look tiles up by
 * number; Index() is the number minus one. The geometry tests pin down point and opening rotation
 * on a cell, offsetting a path to its road edges and sampling a path into poses, with y growing
 * downwards. The last test feeds ParseCatalogue small texts and checks that each one fails and
 * that the error names the line at fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/stock_catalogue.h"
#include "trackbuild/tile_catalogue.h"
#include "trackbuild/tile_geometry.h"

namespace {

using tilecat::Catalogue;
using tilecat::Path;
using tilecat::Point;
using testsupport::StockCatalogue;

TEST(TileCatalogue, StockNumbersRunFromOneWithoutGaps) {
  // Tile indices come from the numeric order of the file names, so a gap
  // would shift every later index stored in track files.
  const Catalogue& cat = StockCatalogue();
  ASSERT_GE(cat.tiles.size(), 18u);
  EXPECT_EQ(cat.cell, 256);
  // Number 1 must sit at position 0, number 2 at position 1, and so on.
  for (size_t i = 0; i < cat.tiles.size(); ++i) EXPECT_EQ(cat.tiles[i].number, static_cast<int>(i) + 1);
}

TEST(TileCatalogue, GridTilesCarryTheStartingSlots) {
  const Point expected[4] = {{208, 81}, {144, 177}, {80, 81}, {16, 177}};
  const int first[] = {1, 5, 9};
  for (int k = 0; k < 3; ++k) {
    const auto* tile = StockCatalogue().FindByNumber(10 + k);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Index(), 9 + k);
    // Each grid tile holds four slots, so first slot numbers 1, 5 and 9 cover slots 1 to 12 across
    // the three tiles.
    EXPECT_EQ(tile->gridfirst, first[k]);
    ASSERT_EQ(tile->slots.size(), 4u);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(tile->slots[s].x, expected[s].x);
      EXPECT_EQ(tile->slots[s].y, expected[s].y);
    }
  }
  for (const auto& t : StockCatalogue().tiles) {
    if (t.number < 10 || t.number > 12) {
      EXPECT_EQ(t.gridfirst, 0) << t.number;
    }
  }
}

TEST(TileCatalogue, OnlyIndexSeventeenIsPitLaneTerrain) {
  for (const auto& t : StockCatalogue().tiles)
    for (const Path& p : t.paths)
      EXPECT_EQ(p.terrain == Path::Terrain::PitLane, t.Index() == 17) << t.FileName();
}

TEST(TileCatalogue, RoadsCrossBordersAtFullWidth) {
  // Neighbouring tiles join only if every road meets a cell border at the
  // common width, straight across it.
  for (const auto& t : StockCatalogue().tiles)
    for (const Path& p : t.paths) {
      // Road paths are 150 wide and paths of every other role are 100 wide, at both ends.
      const double width = p.role == Path::Role::Road ? 150 : 100;
      const auto start = tilecat::SegmentAt(p.segments.front(), 0);
      const auto end = tilecat::SegmentAt(p.segments.back(), 1);
      // Ends marked "split" or "merge" are exempt from the width and heading checks.
      if (p.from != "split") {
        EXPECT_DOUBLE_EQ(start.width, width) << t.FileName();
        // Adding 360 keeps fmod's argument positive for headings down to -360; for example, -90
        // becomes 270, whose remainder by 90 is 0.
        EXPECT_NEAR(std::fmod(start.heading + 360, 90), 0, 1e-6) << t.FileName();
      }
      if (p.to != "merge") {
        EXPECT_DOUBLE_EQ(end.width, width) << t.FileName();
        EXPECT_NEAR(std::fmod(end.heading + 360, 90), 0, 1e-6) << t.FileName();
      }
    }
}

TEST(TileGeometry, RotationMatchesGridPlacement) {
  // A grid tile turned by 90 puts the first slot at (175, 208).
  const Point p = tilecat::RotatePoint({208, 81}, 256, 90);
  // A 90-degree turn maps (x, y) to (cell - y, x), so 256 - 81 = 175, and 208 becomes the new y.
  EXPECT_EQ(p.x, 175);
  EXPECT_EQ(p.y, 208);
  for (int rot : {0, 90, 180, 270}) {
    const Point q = tilecat::UnrotatePoint(tilecat::RotatePoint({30, 400}, 512, rot), 512, rot);
    EXPECT_EQ(q.x, 30);
    EXPECT_EQ(q.y, 400);
  }
  const Point half = tilecat::RotatePoint({256, 128}, 256, 180);  // E opening faces W
  EXPECT_EQ(half.x, 0);
  EXPECT_EQ(half.y, 128);
}

TEST(TileGeometry, EdgesLieHalfTheWidthFromTheCentreLine) {
  // Straight: edges at y = 128 -+ 75; corner turning right: the right edge
  // is the inner one, 128 - 75 from the arc centre, the left the outer.
  const auto* straight = StockCatalogue().FindByNumber(1);
  const auto* corner = StockCatalogue().FindByNumber(2);
  ASSERT_TRUE(straight && corner);
  for (const auto& p : tilecat::OffsetLine(straight->paths.front(), -1, 8)) EXPECT_NEAR(p.y, 53, 1e-9);
  for (const auto& p : tilecat::OffsetLine(straight->paths.front(), 1, 8)) EXPECT_NEAR(p.y, 203, 1e-9);
  // Distances are measured from the arc centre at (0, 256), the cell's bottom-left corner.
  for (const auto& p : tilecat::OffsetLine(corner->paths.front(), 1, 8)) EXPECT_NEAR(std::hypot(p.x, p.y - 256), 53, 1e-9);
  for (const auto& p : tilecat::OffsetLine(corner->paths.front(), -1, 8)) EXPECT_NEAR(std::hypot(p.x, p.y - 256), 203, 1e-9);
}

TEST(TileGeometry, OpeningsTurnWithTheTile) {
  struct Case {
    const char* opening;
    int cells, rotation;
    const char* expected;
  } cases[] = {
      {"E0", 1, 90, "S0"}, {"E0", 1, 180, "W0"}, {"E0", 1, 270, "N0"}, {"W0", 1, 0, "W0"},
      {"W0", 2, 90, "N1"}, {"S1", 2, 90, "W1"}, {"E1", 2, 90, "S0"}, {"N0", 2, 270, "W1"},
  };
  // An opening is a side letter followed by a cell number along that side; on a two-cell side the
  // number can change with the turn, as W0 turned 90 becomes N1.
  for (const Case& c : cases) {
    // value_or("?") turns a missing result into a string that fails the comparison visibly.
    EXPECT_EQ(tilecat::RotateOpening(c.opening, c.cells, c.rotation).value_or("?"), c.expected)
        << c.opening << " " << c.cells << " " << c.rotation;
  }
  EXPECT_FALSE(tilecat::RotateOpening("E2", 2, 90).has_value());
  EXPECT_FALSE(tilecat::RotateOpening("X0", 1, 0).has_value());
}

TEST(TileGeometry, CornerArcRunsFromWestToSouth) {
  const auto* corner = StockCatalogue().FindByNumber(2);
  ASSERT_NE(corner, nullptr);
  const auto poses = tilecat::SamplePath(corner->paths.front(), 4);
  EXPECT_NEAR(poses.front().x, 0, 1e-9);
  EXPECT_NEAR(poses.front().y, 128, 1e-9);
  EXPECT_NEAR(poses.front().heading, 0, 1e-9);
  EXPECT_NEAR(poses.back().x, 128, 1e-9);
  EXPECT_NEAR(poses.back().y, 256, 1e-9);
  EXPECT_NEAR(poses.back().heading, 90, 1e-9);
  // No two neighbouring poses may be more than the step of 4 apart, with a little slack for
  // rounding.
  for (size_t i = 1; i < poses.size(); ++i)
    EXPECT_LE(std::hypot(poses[i].x - poses[i - 1].x, poses[i].y - poses[i - 1].y), 4.0 + 1e-9);
}

TEST(TileCatalogue, MalformedInputIsRejectedWithItsLine) {
  const std::string head = "quorbit-tiles 1\ncell 256\n";
  const std::string ok = "tile 1 1 straight\npath road 150 tarmac W0 E0\nline 0 128 256 128\nend\n";
  struct Case {
    std::string text;
    std::string line;
  } cases[] = {
      {"", "line"},
      {"quorbit-tiles 2\n", "line 1:"},
      {"cell 256\n", "line 1:"},
      {head + "tile 1 1 straight\npath road 150 tarmac W0 E0\nline 0 128 256 128\n", "no 'end'"},
      {head + "tile 1 1 straight\npath road 150 tarmac W0 E0\nline 0 128 256 100\nend\n", "line 6:"},  // misses E0
      {head + "tile 1 1 straight\npath road 150 tarmac W0 E0\nline 0 128 128 128\nline 130 128 256 128\nend\n",
       "line 6:"},  // gap between segments
      {head + ok + ok, "line 7:"},  // number used twice
      {head + "tile 1 1 straight\nwobble 3\nend\n", "line 4:"},
      {head + "tile 1 1 straight\npath road 150 tarmac W0 E0\nline 0 128 x 128\nend\n", "line 5:"},
      {head + "tile 1 1 straight\npath road 150 gravel W0 E0\nend\n", "line 4:"},
      {head + "tile 1 1 grid\npath road 150 tarmac W0 E0\nline 0 128 256 128\ngrid 1\nslot 1 1\nend\n", "line 8:"},
      {head + "tile 1 1 straight\npath road 150 tarmac W0 E3\nline 0 128 256 128\nend\n", "line 6:"},
      {head + "tile 1 1 corner\npath road 150 tarmac W0 S0\narc 0 256 128 -90 -90\nend\n", "line 5:"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(tilecat::ParseCatalogue(c.text, &error).has_value()) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  // A line starting with # is skipped, so the same tile still parses.
  EXPECT_TRUE(tilecat::ParseCatalogue(head + "# comment\n" + ok, &error).has_value()) << error;
}

}  // namespace
