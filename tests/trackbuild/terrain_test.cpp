// The terrain under a point follows the tile's rotation the same way the
// tile catalogue (and so the pictures, the grid slots and the track builder)
// turns tiles.
#include <gtest/gtest.h>

#include "tests/trackbuild/trackbuild_fixture.h"
#include "trackbuild/tile_geometry.h"
#include "track/track_terrain.h"

namespace {

struct Probe {
  int tile;                 // file number
  tilecat::Point at;        // catalogue pixel of the unrotated tile
  int terrain;
};

TEST(TrackTerrain, FollowsTheRotationOfTheTile) {
  const std::vector<Probe> probes = {
      {2, {90.5, 165.5}, kTerrainTarmac},  // on the corner's centre line, half way round
      {2, {220, 40}, kTerrainBlank},       // the far corner, off the road
      {2, {20, 20}, kTerrainBlank},        // inside the bend
      {18, {128, 128}, kTerrainPitLane},
      {18, {128, 20}, kTerrainBlank},
      {3, {100, 400}, kTerrainBlank},      // a 2x2 corner: inside its bend, in a covered cell
      {3, {271.5, 240.5}, kTerrainTarmac},  // on its centre line (radius 384), in a covered cell
  };
  for (int rotation : {0, 90, 180, 270}) {
    for (const Probe& p : probes) {
      TTrack track;
      track.tileset = tbtest::StockTiles();
      const int cells = p.tile == 3 ? 2 : 1;
      // Anchor at (4, 3) with the covered cells pointing back to it.
      for (int x = 4; x < 4 + cells; ++x)
        for (int y = 3; y < 3 + cells; ++y) track.tile_level[1][x][y] = TTileData{-1, 0, 4, 3, 0};
      track.tile_level[1][4][3] = TTileData{p.tile - 1, rotation, -1, -1, 0};
      const tilecat::Point w = tilecat::RotatePoint(p.at, cells * 256.0, rotation);
      EXPECT_EQ(TrackTerrainAt(track, 1, 4 * 256 + w.x, 3 * 256 + w.y), p.terrain)
          << "tile " << p.tile << " rotation " << rotation << " at " << p.at.x << "," << p.at.y;
    }
  }
}

TEST(TrackTerrain, NoTileOrUnknownTileIsBlank) {
  TTrack track;
  track.tileset = tbtest::StockTiles();
  EXPECT_EQ(TrackTerrainAt(track, 1, 1000, 1000), kTerrainBlank);
  track.tile_level[1][3][3] = TTileData{500, 0, -1, -1, 0};
  EXPECT_EQ(TrackTerrainAt(track, 1, 3 * 256 + 128, 3 * 256 + 128), kTerrainBlank);
  // Points outside the grid read the nearest cell.
  track.tile_level[1][0][0] = TTileData{17, 0, -1, -1, 0};
  EXPECT_EQ(TrackTerrainAt(track, 1, -5, 128), kTerrainPitLane);
}

}  // namespace
