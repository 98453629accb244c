// Reading the terrain under a ship from the tiles' patterns.
#include <gtest/gtest.h>

#include "shell/globals.h"
#include "tests/race/race_fixture.h"
#include "track/terrain_pattern.h"

namespace {

using racefixture::kQuadrant;

class TerrainTest : public RaceTest {};

// The quadrant tile is tarmac only in the top-left corner of its pattern; a
// quarter turn clockwise carries that corner to the top right, and so on.
TEST_F(TerrainTest, RotatedTileIsReadThroughItsRotation) {
  struct Case {
    int rotation;
    float tarmacX, tarmacY;  // inside the turned corner
    float blankX, blankY;
  };
  const Case cases[] = {{0, 50, 50, 200, 50}, {90, 200, 50, 50, 50}, {180, 200, 200, 200, 50}, {270, 50, 200, 200, 200}};
  const TCarPtr car = AddCar(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    Lay(kQuadrant, 4, 5, c.rotation);
    EXPECT_EQ(car->GetTerrain(1, 4 * 256 + c.tarmacX, 5 * 256 + c.tarmacY), 1);
    EXPECT_EQ(car->GetTerrain(1, 4 * 256 + c.blankX, 5 * 256 + c.blankY), 0);
  }
}

TEST_F(TerrainTest, CellsBordersAndPatterns) {
  const TCarPtr car = AddCar(1, 1);
  Lay(racefixture::kPitLane, 2, 2);
  Lay(racefixture::kBlank, 0, 0);
  // A cell covered by a larger tile reads its anchor's tile.
  TTileData& covered = track_->tile_level[1][8][6];
  covered = TTileData{};
  covered.parentx = 7;
  covered.parenty = 6;
  TTileData& empty = track_->tile_level[1][9][9];
  empty = TTileData{};
  track_->tile_level[1][10][10].id = 40;  // outside the palette
  track_->tileset->tracktile_array[racefixture::kGrid1].imgpat.reset();
  track_->tile_level[1][11][11].id = racefixture::kGrid1;

  struct Case {
    const char* what;
    float x, y;
    int terrain;
  };
  const Case cases[] = {
      {"tarmac", 1000, 1000, 1},
      {"pit lane", 2 * 256 + 10, 2 * 256 + 10, 2},
      {"blank", 10, 10, 0},
      {"left of the grid reads the border cell", -500, 2 * 256 + 10, 1},
      {"above the grid reads the border cell", 10, -500, 0},
      {"covered cell", 8 * 256 + 100, 6 * 256 + 100, 1},
      {"no tile", 9 * 256 + 100, 9 * 256 + 100, 0},
      {"tile outside the palette", 10 * 256 + 100, 10 * 256 + 100, 0},
      {"tile without a pattern", 11 * 256 + 100, 11 * 256 + 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(car->GetTerrain(1, c.x, c.y), c.terrain);
  }
  world_.type = 4;  // no pit stops in survival: the pit lane is tarmac
  EXPECT_EQ(car->GetTerrain(1, 2 * 256 + 10, 2 * 256 + 10), 1);
}

// Packed four pixels to a byte: every kind read back at every place,
// across byte and row boundaries of an odd width.
TEST(TerrainPatternTest, KeepsEachPixelsKind) {
  constexpr int kW = 7, kH = 3;
  constexpr uint32_t kColours[] = {0xFF808080u, 0xFF00FF00u, 0xFF123456u, 0xFFFF0000u, 0x00000000u};
  constexpr int kKinds[] = {1, 2, 0, 1, 0};
  plat::Pixmap picture(kW, kH);
  for (int i = 0; i < kW * kH; ++i) picture.WritePixel(i % kW, i / kW, kColours[(i * 3) % 5]);
  const TerrainPattern pattern(picture);
  ASSERT_EQ(pattern.Width(), kW);
  ASSERT_EQ(pattern.Height(), kH);
  for (int i = 0; i < kW * kH; ++i) {
    EXPECT_EQ(pattern.At(i % kW, i / kW), kKinds[(i * 3) % 5]) << "pixel " << i;
  }
}

TEST_F(TerrainTest, TerrainNames) {
  EXPECT_EQ(TCar::GetTerrainString(0), "Blank");
  EXPECT_EQ(TCar::GetTerrainString(1), "Tarmac");
  EXPECT_EQ(TCar::GetTerrainString(2), "PitLane");
  EXPECT_EQ(TCar::GetTerrainString(3), "");
  EXPECT_EQ(TCar::GetTerrainString(-1), "");
}

}  // namespace
