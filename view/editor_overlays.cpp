// What the editor draws over the track while editing: the lines of the
// layer being edited, the cell grid, the help and palette, and a preview of
// the tile or pad under the mouse.
#include <string>

#include "common/draw.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "shell/globals.h"
#include "track/editor_pointer.h"
#include "track/track.h"

namespace {

enum Layer { kTrackLayer = 2, kObjectLayer = 3, kCheckpointLayer = 4, kRacingLayer = 5, kPitLayer = 6, kWallLayer = 7 };

void Marker(float x, float y, int id) {
  plat::DrawRect(x - 2, y - 2, 4, 4);
  DrawTextAligned(std::to_string(id), x + 4, y - 2, 0, 0, 1, 1);
}

void DrawCheckpoints(const TTrack& track, float cx, float cy, const EditorPointer& p) {
  for (const auto& line : track.l_waylines) {
    plat::SetColor(255, 0, 255);
    const float x1 = line->x1 + cx, y1 = line->y1 + cy;
    Marker(x1, y1, line->id);
    if (line->x2 > -1) {
      const float x2 = line->x2 + cx, y2 = line->y2 + cy;
      plat::DrawRect(x2 - 2, y2 - 2, 4, 4);
      plat::DrawLine(x1, y1, x2, y2);
    }
  }
  if (p.ctrl && !track.l_waylines.empty()) {
    int x = 0, y = 0;
    track.GetNearestWayLineXY(p.mousex, p.mousey, x, y, 1);
    plat::SetColor(0, 255, 255);
    plat::DrawLine(x + cx, y + cy, static_cast<float>(p.mousex), static_cast<float>(p.mousey));
  }
}

void DrawPoints(const TWayPointList& list, int r, int g, int b, float cx, float cy,
                bool nearestLine, const EditorPointer& p) {
  const TCarPtr human = g_Race.HumanShip();
  const int target = human && human->nextwp ? human->nextwp->id : -1;
  for (size_t i = 0; i < list.size(); ++i) {
    const TWayPoint& point = *list[i];
    point.id == target ? plat::SetColor(255, 255, 255) : plat::SetColor(r, g, b);
    const float x = point.x + cx, y = point.y + cy;
    Marker(x, y, point.id);
    if (point.id > 1 && i > 0) plat::DrawLine(list[i - 1]->x + cx, list[i - 1]->y + cy, x, y);
  }
  if (nearestLine && p.ctrl) {
    if (const TWayPointPtr nearest = TTrack::GetNearestWaypoint(p.mousex, p.mousey, list, 1)) {
      plat::SetColor(0, 255, 255);
      plat::DrawLine(nearest->x + cx, nearest->y + cy, static_cast<float>(p.mousex), static_cast<float>(p.mousey));
    }
  }
}

void DrawCellGrid(const TTrack& track, float cx, float cy) {
  SetDrawState(255, 255, 255, 0.25f, plat::kLightBlend);
  for (int i = 0; i < track.trackw; ++i) {
    const float x = i * track.mastertilesize + cx;
    plat::DrawLine(x, cy, x, 6000 + cy);
  }
  for (int j = 0; j < track.trackh; ++j) {
    const float y = j * track.mastertilesize + cy;
    plat::DrawLine(cx, y, 8000 + cx, y);
  }
}

void DrawCentred(plat::Image& img, float x, float y, int rotation) {
  const float hx = plat::ImageHandleX(img), hy = plat::ImageHandleY(img);
  plat::MidHandleImage(img);
  plat::SetRotation(static_cast<float>(rotation));
  plat::DrawImage(img, x, y);
  plat::SetImageHandle(img, hx, hy);
  plat::SetRotation(0);
}

void DrawCursorPreview(const TTrack& track, float cx, float cy, const EditorPointer& p) {
  if (!track.tileset || p.ctrl || p.mousex >= g_ScreenW - kPaletteSlot) return;
  const int gx = SnapDown(p.wx, kEditorSnap), gy = SnapDown(p.wy, kEditorSnap);
  const int cellx = static_cast<int>(gx / 256.0f), celly = static_cast<int>(gy / 256.0f);
  const float mx = static_cast<float>(p.mousex), my = static_cast<float>(p.mousey);
  if (track.editlevel == kTrackLayer) {
    const TTile* tile = track.tileset->TrackTile(g_SelectedTile);
    if (!tile || !tile->img) return;
    const float w = static_cast<float>(plat::ImageWidth(*tile->img));
    const float h = static_cast<float>(plat::ImageHeight(*tile->img));
    SetDrawState(255, 255, 0, 0.5f, plat::kLightBlend);
    plat::DrawRect(cellx * track.tilesize + cx, celly * track.tilesize + cy, w, h);
    plat::DrawRect(mx - w / 2 - 1, my - h / 2 - 1, w + 2, h + 2);
    SetDrawState(255, 255, 255, 1, plat::kLightBlend);
    DrawCentred(*tile->img, mx, my, track.currentrot);
  } else if (track.editlevel == kObjectLayer) {
    const TTile* tile = track.tileset->ObjectTile(g_SelectedTile);
    if (!tile || !tile->img) return;
    SetDrawState(255, 255, 255, 1, plat::kLightBlend);
    DrawCentred(*tile->img, gx + cx, gy + cy, track.currentrot);
  }
}

}  // namespace

void TTrack::DrawEditorOverlays(float cx, float cy) const {
  const EditorPointer p = EditorPointer::Read();
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  plat::SetScale(1, 1);
  switch (editlevel) {
    case kCheckpointLayer: DrawCheckpoints(*this, cx, cy, p); break;
    case kObjectLayer: DrawPoints(l_wallpoints, 64, 64, 64, cx, cy, false, p); break;
    case kRacingLayer:
      if (currentracingline >= 0 && currentracingline < kRacingLines) {
        DrawPoints(l_waypoints[static_cast<size_t>(currentracingline)], 0, 0, 255, cx, cy, true, p);
      }
      break;
    case kPitLayer: DrawPoints(l_pitwaypoints, 255, 255, 0, cx, cy, true, p); break;
    case kWallLayer: DrawPoints(l_wallpoints, 64, 64, 64, cx, cy, true, p); break;
    default: break;
  }
  DrawCellGrid(*this, cx, cy);
  if (tileset) tileset->DrawTileSetPanel(editlevel);
  DrawCursorPreview(*this, cx, cy, p);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}
