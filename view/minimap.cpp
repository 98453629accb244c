// The minimap: the race's corner map and the track-choice preview with the
// lap record.
#include "common/draw.h"
#include "common/text_format.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "session/play_mode.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/view_options.h"
#include "view/ship_view.h"
#include "view/track_view.h"

void DrawMiniMap(const TTrack& track, int preview) {
  // A zero g_ShowMiniMap turns off both the race map and the preview, text included.
  if (g_ShowMiniMap == 0) return;
  int ox = track.mapoffsetx;
  int oy = track.mapoffsety;
  if (preview != 0) {
    // The preview centres the map on (535, 250) past the screen offset; for example, actualtrackw
    // 320 adds g_OffsetX + 375 to ox.
    ox += g_OffsetX + 535 - track.actualtrackw / 2;
    oy += g_OffsetY + 250 - track.actualtrackh / 2;
    const float x = static_cast<float>(g_OffsetX + 555);
    const float y = static_cast<float>(g_OffsetY);
    plat::SetColor(255, 255, 255);
    DrawTextAligned(track.name, x, y + 110, 1, 0, 1, 1);
    DrawTextAligned(TLocale::getText("Lap Record"), x, y + 420, 1, 0, 1, 0.5f);
    DrawTextAligned(FormatRaceTime(g_Race.laprecord, 0), x, y + 440, 1, 0, 1, 1);
    DrawTextAligned(TLocale::getText("Driver"), x, y + 500, 1, 0, 1, 0.5f);
    DrawTextAligned(g_Race.lapholder, x, y + 520, 1, 0, 1, 1);
  }
  // The preview is drawn at 0.75 alpha, while the race's corner map is kept faint at 0.2.
  plat::SetAlpha(preview != 0 ? 0.75f : 0.2f);
  plat::SetScale(1, 1);
  plat::SetColor(255, 255, 255);
  if (track.tileset) {
    const auto& palette = track.tileset->tracktile_array;
    for (int i = 0; i < track.trackw; ++i) {
      for (int j = 0; j < track.trackh; ++j) {
        // Only tile layer 1 is drawn, 16 pixels per cell, and ids outside the tile array are
        // skipped.
        const TTileData& cell = track.tile_level[1][i][j];
        if (cell.id < 0 || cell.id >= static_cast<int>(palette.size())) continue;
        // A tile without its own minimap picture borrows tile 0's.
        const plat::ImagePtr& img = palette[cell.id].imgmini ? palette[cell.id].imgmini : palette[0].imgmini;
        if (!img) continue;
        const int iw = plat::ImageWidth(*img), ih = plat::ImageHeight(*img);
        const float hx = plat::ImageHandleX(*img), hy = plat::ImageHandleY(*img);
        // The centre handle lets the cell's rotation turn the picture in place; the half-size
        // offset in the position cancels the handle, so the picture's corner lands on the cell's
        // corner.
        plat::SetImageHandle(*img, static_cast<float>(iw / 2), static_cast<float>(ih / 2));
        plat::SetRotation(static_cast<float>(cell.rotation));
        plat::DrawImage(*img, static_cast<float>(ox + 16 * i + iw / 2), static_cast<float>(oy + 16 * j + ih / 2));
        plat::SetImageHandle(*img, hx, hy);
      }
    }
  }
  // Rotation and alpha are reset here because the cell loop leaves both changed.
  plat::SetRotation(0);
  plat::SetAlpha(1);
  // The ships' markers belong to a race, not to the editor's map.
  if (preview == 0 && !g_EditingTrack) DrawShipsOnMap(g_Race);
}

MiniMapArea RaceMiniMapArea(const TTrack& track) {
  if (g_ShowMiniMap == 0) return {};
  // Loading puts the top-left used cell at (10, 10); one cell is 16 pixels.
  return {10, 10, track.actualtrackw + 16, track.actualtrackh + 16};
}
