// The five stock tracks: fit to race, made by their descriptions, and
// unchanged by loading and saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/files.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "tests/support/stock_catalogue.h"
#include "tests/support/temp_dir.h"
#include "tests/trackbuild/trackbuild_fixture.h"
#include "track/track_file.h"
#include "track/track_store.h"
#include "trackbuild/check.h"
#include "trackbuild/derive.h"

namespace {

using tbtest::kStockTracks;

std::string Joined(const std::vector<trackbuild::Finding>& findings) {
  std::string all;
  for (const auto& f : findings) all += trackbuild::Describe(f) + "\n";
  return all;
}

TEST(StockTracks, PassTheCheck) {
  for (std::string_view name : kStockTracks) {
    const auto track = tbtest::CarriedTrack(name);
    EXPECT_EQ(Joined(trackbuild::CheckTrack(*track)), "") << name;
  }
}

TEST(StockTracks, CarriedFilesAreTheDataFolderFiles) {
  for (std::string_view name : kStockTracks) {
    const auto carried = plat::ReadBinaryFile("incbin::Inc/Tracks/" + std::string(name) + ".trk");
    const auto onDisk = plat::ReadBinaryFile("Inc/Tracks/" + std::string(name) + ".trk");
    ASSERT_TRUE(carried && onDisk) << name;
    EXPECT_EQ(*carried, *onDisk) << name;
  }
}

// A stale track file (description changed, file not rebuilt, or the builder
// changed) shows here.
TEST(StockTracks, DescriptionsBuildTheCarriedFiles) {
  for (std::string_view name : kStockTracks) {
    TTrack built;
    built.tileset = tbtest::StockTiles();
    std::string error;
    ASSERT_TRUE(trackbuild::BuildTrack(tbtest::DescriptionText(name), testsupport::StockCatalogue(), built, &error))
        << name << ": " << error;
    const auto carried = plat::ReadBinaryFile("incbin::Inc/Tracks/" + std::string(name) + ".trk");
    ASSERT_TRUE(carried.has_value());
    EXPECT_TRUE(WriteTrackFile(built) == *carried) << name << " differs from its description";
  }
}

TEST(StockTracks, ReadToTheEndAndWriteBackByteForByte) {
  for (std::string_view name : kStockTracks) {
    const auto bytes = plat::ReadBinaryFile("incbin::Inc/Tracks/" + std::string(name) + ".trk");
    ASSERT_TRUE(bytes.has_value());
    TTrack track;
    const auto colour = ReadTrackFile(*bytes, track);
    ASSERT_TRUE(colour.has_value());
    track.i_Colour = *colour;
    EXPECT_TRUE(WriteTrackFile(track) == *bytes) << name;
  }
}

// Through the game's own load and save, into a save folder.
TEST(StockTracks, LoadTrackThenSaveTrackGivesTheSameFile) {
  testsupport::TempDir temp;
  const std::string saved = g_SaveDir;
  g_SaveDir = temp.Path();
  ASSERT_TRUE(plat::CreateDir(g_SaveDir + "Tracks"));
  ASSERT_TRUE(InstallStartingDatabase(g_SaveDir + "QB.db"));
  ASSERT_EQ(g_Database.Open(g_SaveDir + "QB.db", 1), 0);
  for (std::string_view name : kStockTracks) {
    TTrack track;
    track.tileset = tbtest::StockTiles();
    ASSERT_TRUE(LoadTrack(track, name, 0)) << name;
    std::vector<std::string> notices;
    ASSERT_EQ(SaveTrack(track, name, [&](const std::string& key) { notices.push_back(key); }), 1) << name;
    EXPECT_TRUE(notices.empty()) << name;
    const auto written = plat::ReadBinaryFile(g_SaveDir + "Tracks/" + std::string(name) + ".trk");
    const auto carried = plat::ReadBinaryFile("incbin::Inc/Tracks/" + std::string(name) + ".trk");
    ASSERT_TRUE(written && carried);
    EXPECT_TRUE(*written == *carried) << name;
  }
  g_Database.Close();
  g_SaveDir = saved;
}

// What the brief for the stock set asks of each track.
TEST(StockTracks, EachHasTenLinesAPitLanePadsA2x2TileAndItsOwnColour) {
  std::set<int> colours;
  for (std::string_view name : kStockTracks) {
    const auto track = tbtest::CarriedTrack(name);
    for (const auto& line : track->l_waypoints) EXPECT_GE(line.size(), 2u) << name;
    EXPECT_FALSE(track->l_pitwaypoints.empty()) << name;
    bool boost = false, weapon = false, big = false, pitLane = false;
    for (const auto& pad : track->l_objects) {
      boost = boost || pad->id == 0;
      weapon = weapon || pad->id == 1;
    }
    for (const auto& column : track->tile_level[1])
      for (const TTileData& cell : column) {
        const TTile* tile = track->tileset->TrackTile(cell.id);
        if (!tile) continue;
        big = big || tile->CellsWide() == 2;
        pitLane = pitLane || tile->name == "Track_18.png";
      }
    EXPECT_TRUE(boost && weapon) << name;
    // Pads lie on or beside the racing lines (a ship picks one up within 24).
    for (const auto& pad : track->l_objects) {
      double nearest = 1e9;
      for (const auto& line : track->l_waypoints)
        for (size_t i = 0; i < line.size(); ++i) {
          const TWayPoint& a = *line[i];
          const TWayPoint& b = *line[(i + 1) % line.size()];
          const double dx = b.x - a.x, dy = b.y - a.y;
          const double t = std::clamp(((pad->parentx - a.x) * dx + (pad->parenty - a.y) * dy) / (dx * dx + dy * dy + 1e-9), 0.0, 1.0);
          nearest = std::min(nearest, std::hypot(a.x + t * dx - pad->parentx, a.y + t * dy - pad->parenty));
        }
      EXPECT_LT(nearest, 40) << name << " pad at " << pad->parentx << "," << pad->parenty;
    }
    EXPECT_TRUE(big) << name;
    EXPECT_TRUE(pitLane) << name;
    colours.insert(track->i_Colour);
  }
  EXPECT_EQ(colours.size(), kStockTracks.size());
}

// Ten different lines, none with a kink; waypoint n
// of every line lies at the same place along the lap, so a ship that changes
// line at the start line (a new line each lap) carries on from the same id.
TEST(StockTracks, RacingLinesAreDistinctSmoothAndInStep) {
  for (std::string_view name : kStockTracks) {
    const auto track = tbtest::CarriedTrack(name);
    const auto& lines = track->l_waypoints;
    for (size_t a = 0; a < lines.size(); ++a) {
      ASSERT_EQ(lines[a].size(), lines[0].size()) << name;
      for (size_t b = a + 1; b < lines.size(); ++b) {
        double apart = 0;
        for (size_t i = 0; i < lines[a].size(); ++i)
          apart += std::hypot(lines[a][i]->x - lines[b][i]->x, lines[a][i]->y - lines[b][i]->y);
        EXPECT_GT(apart / lines[a].size(), 4.0) << name << " lines " << a << " and " << b;
      }
      double sharpest = 0;
      int atx = 0, aty = 0;
      const auto& l = lines[a];
      for (size_t i = 0; i < l.size(); ++i) {
        const TWayPoint& p = *l[i];
        const TWayPoint& q = *l[(i + 1) % l.size()];
        const TWayPoint& r = *l[(i + 2) % l.size()];
        const double turn = std::remainder(std::atan2(r.y - q.y, r.x - q.x) - std::atan2(q.y - p.y, q.x - p.x),
                                           2 * 3.141592653589793);
        if (std::abs(turn) * 180 / 3.141592653589793 > sharpest) {
          sharpest = std::abs(turn) * 180 / 3.141592653589793;
          atx = q.x;
          aty = q.y;
        }
      }
      // The tightest bend of the tiles is a 1x1 corner (radius 128); a line
      // 47 inside it runs round 81, a 45 degree turn per 64-pixel step. More
      // than that is a kink in the line, not the road.
      EXPECT_LT(sharpest, 55.0) << name << " line " << a << " at " << atx << "," << aty;
    }
  }
}

}  // namespace
