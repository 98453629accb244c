// Laying and removing tiles on the track level of the grid.
#include <string>

#include "shell/log.h"
#include "track/editor_pointer.h"
#include "track/track.h"

namespace {
constexpr int kTrackLevel = 1;
}  // namespace

void TTrack::DeleteTile(int x, int y) {
  if (x < 0 || x >= trackw || y < 0 || y >= trackh) return;
  int w = static_cast<int>(mastertilesize / tilesize);
  int h = w;
  LogWrite("W:" + std::to_string(w) + " H:" + std::to_string(h));
  if (const TTile* tile = tileset ? tileset->TrackTile(tile_level[kTrackLevel][x][y].id) : nullptr) {
    w = tile->CellsWide();
    h = tile->CellsHigh();
  }
  for (int i = x; i < x + w && i < trackw; ++i) {
    for (int j = y; j < y + h && j < trackh; ++j) {
      LogWrite("Deleting Tile: " + std::to_string(i) + "," + std::to_string(j));
      TTileData& cell = tile_level[kTrackLevel][i][j];
      const bool covered = cell.parentx >= 0 || cell.parenty >= 0;
      const int px = cell.parentx, py = cell.parenty;
      // The cell is emptied before its anchor goes: a file whose covered
      // cells point at each other then ends instead of recursing for ever.
      cell = TTileData{};
      if (covered && (px != i || py != j)) {
        LogWrite("Delete parent");
        DeleteTile(px, py);
      }
    }
  }
}

void TTrack::PlaceTile() {
  const EditorPointer p = EditorPointer::Read();
  const int cx = static_cast<int>(static_cast<float>(p.wx) / tilesize);
  const int cy = static_cast<int>(static_cast<float>(p.wy) / tilesize);
  if (p.ctrl) {
    DeleteTile(cx, cy);
    return;
  }
  const TTile* tile = tileset ? tileset->TrackTile(g_SelectedTile) : nullptr;
  if (!tile) return;
  const int w = tile->CellsWide();
  const int h = tile->CellsHigh();
  LogWrite("PLACE EditLevel 2 W:" + std::to_string(w) + " H:" + std::to_string(h) + " id:" +
           std::to_string(g_SelectedTile));
  // A tile cut off by the grid's edge would not be whole, so it is refused.
  if (cx < 0 || cy < 0 || cx + w > trackw || cy + h > trackh) return;
  for (int i = cx; i < cx + w; ++i) {
    for (int j = cy; j < cy + h; ++j) DeleteTile(i, j);
  }
  for (int i = cx; i < cx + w; ++i) {
    for (int j = cy; j < cy + h; ++j) tile_level[kTrackLevel][i][j] = TTileData{-1, 0, cx, cy, 0};
  }
  tile_level[kTrackLevel][cx][cy] = TTileData{g_SelectedTile, currentrot, -1, -1, 0};
}
