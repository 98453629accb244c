/*
 * Reads the terrain kind under a world point. It finds the grid cell and follows a covered cell to
 * its anchor. It maps the point into the anchor tile's pattern by undoing the rotation, then
 * returns the pattern's value there.
 */
#include "track/track_terrain.h"

#include <algorithm>

#include "track/terrain_pattern.h"
#include "track/track.h"

int TrackTerrainAt(const TTrack& track, int level, double x, double y) {
  if (level < 0 || level >= kTrackLevels || !track.tileset) return kTerrainBlank;
  const double m = track.mastertilesize;
  int tx = std::clamp(static_cast<int>(x / m), 0, kTrackW - 1);
  int ty = std::clamp(static_cast<int>(y / m), 0, kTrackH - 1);
  const TTileData* cell = &track.tile_level[level][tx][ty];
  if (cell->parentx > -1) {
    tx = cell->parentx;
    ty = cell->parenty;
    cell = &track.tile_level[level][tx][ty];
  }
  const TTile* tile = track.tileset->TrackTile(cell->id);
  if (!tile || !tile->imgpat) return kTerrainBlank;
  const TerrainPattern& pattern = *tile->imgpat;
  const int w = pattern.Width();
  if (w <= 0 || pattern.Height() <= 0) return kTerrainBlank;
  double lx = x - static_cast<int>(tx * m);
  double ly = y - static_cast<int>(ty * m);
  // Each quarter turn past 0, 90 and 180 degrees swaps the axes and flips one. A rotation of 90
  // turns once, 180 twice and 270 three times.
  for (int limit : {0, 90, 180}) {
    if (cell->rotation > limit) {
      const double turned = w - static_cast<int>(lx);
      lx = ly;
      ly = turned;
    }
  }
  const int px = std::clamp(static_cast<int>(lx), 0, w - 1);
  const int py = std::clamp(static_cast<int>(ly), 0, pattern.Height() - 1);
  return pattern.At(px, py);
}
