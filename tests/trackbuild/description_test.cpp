// Circuit descriptions that cannot make a track are refused with the reason.
#include <gtest/gtest.h>

#include "tests/support/stock_catalogue.h"
#include "tests/trackbuild/trackbuild_fixture.h"
#include "trackbuild/derive.h"

namespace {

// Each case pairs a description with a piece of the error it must give; the check below uses find,
// so the reason only has to appear somewhere in the message.
struct Bad {
  const char* text;
  const char* reason;
};

TEST(TrackDescription, RefusedWithTheReason) {
  // The stock oval's description is the base for the edited cases further down, which change one
  // line of a text known to build.
  const std::string oval = tbtest::DescriptionText("Test_Track");
  const std::string header = "quorbit-track 1\ncolour 2\nstart 5 5 E\n";
  const std::vector<Bad> bad = {
      {"", "empty description"},
      {"quorbit-track 2\n", "unsupported version 2"},
      {"quorbit-track 1\nroute 12 11 10\n", "no start line"},
      {"quorbit-track 1\ncolour 9\n", "line 2: colour must be 1..8"},
      {"quorbit-track 1\nstart 5 5 E\nroute 12 X\n", "line 3: not a tile: X"},
      {"quorbit-track 1\nstart 5 5 E\nbanana 3\n", "line 3: unknown or malformed line: banana"},
      {"quorbit-track 1\nstart 5 5 E\npad lava 1 0\n", "pad kind must be boost or weapon"},
      {"quorbit-track 1\nstart 5 5 E\n", "no route"},
      {"quorbit-track 1\nstart 5 5 E\nroute 99\n", "no tile 99 in the catalogue"},
      // A corner must say which way it turns.
      {"quorbit-track 1\nstart 5 5 E\nroute 12 11 10 9 2\n", "tile 2 does not fit here"},
      // Three right turns come back onto the grid tile.
      {"quorbit-track 1\nstart 5 5 E\nroute 12 11 10 2R 2R 2R 1\n", "tile 1 does not fit here"},
      {"quorbit-track 1\nstart 5 5 E\nroute 12 11 10 9 1\n", "the route does not close"},
      {"quorbit-track 1\nstart 28 5 E\nroute 12 11 10 9\n", "leaves the 30 x 24 grid"},
      {"quorbit-track 1\nstart 5 5 E\nroute 1 2R 2R 1 2R 2R\n", "no leading starting-grid tile"},
      {"quorbit-track 1\nstart 5 5 E\nroute 1 2R 2R 1 2R 2R\npit 18\n", "pit tiles but no pit entry"},
  };
  for (const Bad& b : bad) {
    // Every case starts from its own empty track with the stock tiles set, so nothing from one
    // refused build reaches the next.
    TTrack track;
    track.tileset = tbtest::StockTiles();
    std::string error;
    // The failing description is streamed with the result, so a passing build names the case that
    // should have been refused.
    EXPECT_FALSE(trackbuild::BuildTrack(b.text, testsupport::StockCatalogue(), track, &error)) << b.text;
    EXPECT_NE(error.find(b.reason), std::string::npos) << b.text << "\ngave: " << error;
  }
  // The stock oval with a pit lane one tile short, or a pad past the route.
  const std::vector<std::pair<std::string, std::string>> edited = {
      {"pit 18 18 18", "pit 18 18"}, {"pad boost 6 -36 0 36", "pad boost 99 0"}};
  // The reasons are indexed in step with the edits: reasons[i] belongs to edited[i].
  const char* reasons[] = {"the pit lane does not reach the pit exit", "the route has no tile 99"};
  for (size_t i = 0; i < edited.size(); ++i) {
    std::string text = oval;
    // Only the first occurrence is replaced, so "pit 18 18 18" becomes "pit 18 18" and the pit
    // lane ends one tile early.
    const auto at = text.find(edited[i].first);
    // If the oval text no longer holds the line, replace would throw std::out_of_range; the
    // assertion stops the test first with a clear failure.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, edited[i].first.size(), edited[i].second);
    TTrack track;
    track.tileset = tbtest::StockTiles();
    std::string error;
    EXPECT_FALSE(trackbuild::BuildTrack(text, testsupport::StockCatalogue(), track, &error));
    EXPECT_NE(error.find(reasons[i]), std::string::npos) << error;
  }
}

// The crossing of a figure of eight is one tile, placed once, driven both ways.
TEST(TrackDescription, ACrossingIsPlacedOnceAndDrivenBothWays) {
  TTrack track;
  track.tileset = tbtest::StockTiles();
  std::string error;
  // An assertion rather than an expectation, so a refused build stops here with its error and the
  // cells are never counted.
  ASSERT_TRUE(trackbuild::BuildTrack(tbtest::DescriptionText("Babstar"), testsupport::StockCatalogue(), track, &error)) << error;
  int crossings = 0;
  // The count covers level 1 cells holding tile id 7; a route that laid the crossing on each pass
  // would give 2.
  for (const auto& column : track.tile_level[1])
    for (const TTileData& cell : column) crossings += cell.id == 7 ? 1 : 0;
  EXPECT_EQ(crossings, 1);
}

}  // namespace
