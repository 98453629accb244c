/*
 * Checks how the tile palette is read from a data folder: which file names count as tiles, the
 * numeric order they load in, how Pat and Mini pictures attach as extras, and how a picture's size
 * maps to grid cells. It also checks that the game's own set keeps the indices stored tracks use.
 * TileFolder points g_DataDir and the screen size at a temporary folder and restores them after
 * each test.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "shell/globals.h"
#include "tests/support/temp_dir.h"
#include "track/tile_set.h"

namespace {

// A data folder of tiny pictures on an 800 x 600 screen.
class TileFolder : public ::testing::Test {
protected:
  void SetUp() override {
    // Saved before being overwritten, so TearDown can restore the values the rest of the run
    // expects.
    saved_ = {g_DataDir, g_ScreenW, g_ScreenH};
    g_DataDir = temp_.Path();
    g_ScreenW = 800;
    g_ScreenH = 600;
    ASSERT_TRUE(plat::CreateDir(temp_.Path() + "Tiles"));
  }
  void TearDown() override {
    g_DataDir = saved_.dataDir;
    g_ScreenW = saved_.w;
    g_ScreenH = saved_.h;
  }
  // Writes Tiles/<folder>/Track_1.png .. Track_<count>.png.
  std::string MakeFolder(const std::string& folder, int count) {
    const std::string dir = "Tiles/" + folder + "/";
    EXPECT_TRUE(plat::CreateDir(temp_.Path() + dir));
    // Every picture is 4 x 4, so each takes one cell unless a test rewrites it larger.
    for (int i = 1; i <= count; ++i) Picture(dir + "Track_" + std::to_string(i) + ".png", 4, 4);
    return dir;
  }
  void Picture(const std::string& relative, int w, int h) {
    ASSERT_TRUE(plat::SavePixmapPNG(plat::Pixmap(w, h), temp_.Path() + relative, 1)) << relative;
  }

  struct Saved {
    std::string dataDir;
    int w;
    int h;
  } saved_;
  testsupport::TempDir temp_;
};

TEST_F(TileFolder, LoadsTilesInNumericOrderWithTheirExtras) {
  const std::string dir = MakeFolder("Track", 21);
  Picture(dir + "Track_16.png", 512, 300);  // covers 2 x 1 cells
  Picture(dir + "PatTrack_1.png", 4, 4);
  Picture(dir + "MiniTrack_1.png", 4, 4);
  // The upper-case extension keeps this file out, so with patio.png the palette holds 22 tiles:
  // the 21 numbered ones, then patio.png.
  Picture(dir + "Track_22.PNG", 4, 4);
  Picture(dir + "xMinix.png", 4, 4);
  Picture(dir + "patio.png", 4, 4);  // lower-case "pat" is a tile
  ASSERT_TRUE(plat::WriteTextFile(temp_.Path() + dir + "notes.txt", "not a tile"));

  std::vector<TTile> tiles;
  TTileSet::LoadTiles(dir, tiles, 1);
  ASSERT_EQ(tiles.size(), 22u);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(tiles[i].id, i);
    EXPECT_EQ(tiles[i].name, "Track_" + std::to_string(i + 1) + ".png");
    EXPECT_TRUE(tiles[i].img);
  }
  // The order is numeric, not by text; text order would put Track_10 second.
  EXPECT_EQ(tiles[9].name, "Track_10.png");
  EXPECT_EQ(tiles[11].name, "Track_12.png");
  EXPECT_EQ(tiles[21].name, "patio.png");
  EXPECT_TRUE(tiles[0].imgpat && tiles[0].imgmini);
  EXPECT_FALSE(tiles[1].imgpat || tiles[1].imgmini);
  EXPECT_EQ(tiles[0].imgpat->Width(), 4);

  EXPECT_EQ(tiles[15].CellsWide(), 2);
  EXPECT_EQ(tiles[15].CellsHigh(), 1);
  EXPECT_EQ(tiles[0].CellsWide(), 1);

  // Object tiles have no extras; a missing folder gives an empty palette.
  TTileSet::LoadTiles(dir, tiles, 0);
  // The same vector is reused, and the object load leaves tile 0 without the extras the first load
  // gave it, so each load replaces the contents rather than adding to them.
  EXPECT_FALSE(tiles[0].imgpat || tiles[0].imgmini);
  TTileSet::LoadTiles("Tiles/None/", tiles, 1);
  EXPECT_TRUE(tiles.empty());
}

// Stored tracks rely on these indices of the game's own pictures.
TEST(StockTiles, StartingGridTilesHaveIndices9To11) {
  const auto set = TTileSet::Create();
  ASSERT_GE(set->tracktile_array.size(), 12u);
  EXPECT_EQ(set->tracktile_array[0].name, "Track_1.png");
  EXPECT_EQ(set->tracktile_array[9].name, "Track_10.png");
  EXPECT_EQ(set->tracktile_array[10].name, "Track_11.png");
  EXPECT_EQ(set->tracktile_array[11].name, "Track_12.png");
  for (const TTile& tile : set->tracktile_array) {
    EXPECT_TRUE(tile.img && tile.imgpat && tile.imgmini) << tile.name;
  }
  EXPECT_FALSE(set->objecttile_array.empty());
}

TEST(TileNames, OnlyPngWithoutPatOrMini) {
  const std::pair<const char*, bool> cases[] = {
      {"Track_1.png", true},   {"patio.png", true},      {"PatTrack_1.png", false}, {"MiniTrack_1.png", false},
      {"TrackPat.png", false}, {"Track_1.PNG", false},   {"Track_1.png.bak", false}, {".png", true},
      {"png", false},          {"Track_1Mini.png", false},
  };
  // Only names ending in lower-case .png count, and a capitalised Pat or Mini at the start or end
  // of the name rules one out, so even .png alone is a tile.
  for (const auto& [name, tile] : cases) EXPECT_EQ(TTileSet::IsTileName(name), tile) << name;
}

}  // namespace
