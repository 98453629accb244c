// The minimap: the race's corner map and the track-choice preview with the
// lap record.
#include "common/draw.h"
#include "common/text_format.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "track/track.h"
#include "track/view_options.h"
#include "view/ship_view.h"

void TTrack::DrawMiniMap(int preview) {
  if (g_ShowMiniMap == 0) return;
  int ox = mapoffsetx;
  int oy = mapoffsety;
  if (preview != 0) {
    ox += g_OffsetX + 535 - actualtrackw / 2;
    oy += g_OffsetY + 250 - actualtrackh / 2;
    const float x = static_cast<float>(g_OffsetX + 555);
    const float y = static_cast<float>(g_OffsetY);
    plat::SetColor(255, 255, 255);
    DrawTextAligned(name, x, y + 110, 1, 0, 1, 1);
    DrawTextAligned(TLocale::getText("Lap Record"), x, y + 420, 1, 0, 1, 0.5f);
    DrawTextAligned(FormatRaceTime(g_Race.laprecord, 0), x, y + 440, 1, 0, 1, 1);
    DrawTextAligned(TLocale::getText("Driver"), x, y + 500, 1, 0, 1, 0.5f);
    DrawTextAligned(g_Race.lapholder, x, y + 520, 1, 0, 1, 1);
  }
  plat::SetAlpha(preview != 0 ? 0.75f : 0.2f);
  plat::SetScale(1, 1);
  plat::SetColor(255, 255, 255);
  if (tileset) {
    const auto& palette = tileset->tracktile_array;
    for (int i = 0; i < trackw; ++i) {
      for (int j = 0; j < trackh; ++j) {
        const TTileData& cell = tile_level[1][i][j];
        if (cell.id < 0 || cell.id >= static_cast<int>(palette.size())) continue;
        // A tile without its own minimap picture borrows tile 0's.
        const plat::ImagePtr& img = palette[cell.id].imgmini ? palette[cell.id].imgmini : palette[0].imgmini;
        if (!img) continue;
        const int iw = plat::ImageWidth(*img), ih = plat::ImageHeight(*img);
        const float hx = plat::ImageHandleX(*img), hy = plat::ImageHandleY(*img);
        plat::SetImageHandle(*img, static_cast<float>(iw / 2), static_cast<float>(ih / 2));
        plat::SetRotation(static_cast<float>(cell.rotation));
        plat::DrawImage(*img, static_cast<float>(ox + 16 * i + iw / 2), static_cast<float>(oy + 16 * j + ih / 2));
        plat::SetImageHandle(*img, hx, hy);
      }
    }
  }
  plat::SetRotation(0);
  plat::SetAlpha(1);
  // The ships' markers belong to a race, not to the editor's map.
  if (preview == 0 && editing == 0) DrawShipsOnMap(g_Race);
}

MiniMapArea TTrack::RaceMiniMapArea() const {
  if (g_ShowMiniMap == 0) return {};
  // Loading puts the top-left used cell at (10, 10); one cell is 16 pixels.
  return {10, 10, actualtrackw + 16, actualtrackh + 16};
}
