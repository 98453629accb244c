/*
 * Draws the editing overlays and works out the text for whatever is under the mouse.
 * DrawEditorOverlays is the single entry point. It switches on the layer to draw that layer's
 * points or lines, then draws the cell grid, the texts, the palette while it is shown, and finally
 * the cursor preview so that it lies on top. Every world position is shifted by the camera offset
 * (cx, cy), while mouse positions are already in screen pixels. HoverText backs the mouse label in
 * DrawTexts and is also public, so both uses read the same text.
 */
#include "view/editor_overlays.h"

#include <string>

#include "common/camera.h"
#include "common/draw.h"
#include "gui/text_lookup.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "shell/globals.h"
#include "trackbuild/track_edit.h"
#include "view/editor_help.h"

namespace {

// These layer numbers must agree with the ones EditorView, the palette code and the help text use,
// since the layer is passed between them as a plain int.
enum Layer { kTrackLayer = 2, kObjectLayer = 3, kCheckpointLayer = 4, kRacingLayer = 5, kPitLayer = 6, kWallLayer = 7 };

// Draws a 4-pixel square centred on the point, with its id written just to the right.
void Marker(float x, float y, int id) {
  plat::DrawRect(x - 2, y - 2, 4, 4);
  DrawTextAligned(std::to_string(id), x + 4, y - 2, 0, 0, 1, 1);
}

void DrawCheckpoints(const TTrack& track, float cx, float cy, const EditorView& v) {
  for (const auto& line : track.l_waylines) {
    plat::SetColor(255, 0, 255);
    const float x1 = line->x1 + cx, y1 = line->y1 + cy;
    Marker(x1, y1, line->id);
    // The second end is drawn and joined to the first only when x2 is above -1; otherwise the line
    // gets just its first marker.
    if (line->x2 > -1) {
      const float x2 = line->x2 + cx, y2 = line->y2 + cy;
      plat::DrawRect(x2 - 2, y2 - 2, 4, 4);
      plat::DrawLine(x1, y1, x2, y2);
    }
  }
  // With Ctrl held, a cyan line ties the mouse to the wayline end nearest the world point; nothing
  // is drawn when no end is found.
  if (!v.ctrl) return;
  if (const auto end = trackedit::NearestWayLineEnd(track, v.wx, v.wy)) {
    plat::SetColor(0, 255, 255);
    plat::DrawLine(end->x + cx, end->y + cy, static_cast<float>(v.mousex), static_cast<float>(v.mousey));
  }
}

void DrawPoints(const TWayPointList& list, int r, int g, int b, float cx, float cy, bool nearestLine,
                const EditorView& v) {
  const TCarPtr human = g_Race.HumanShip();
  // The human ship's next waypoint is drawn white. With no human ship or no next waypoint, the
  // target is -1 and every point keeps the layer's colour.
  const int target = human && human->nextwp ? human->nextwp->id : -1;
  for (size_t i = 0; i < list.size(); ++i) {
    const TWayPoint& point = *list[i];
    point.id == target ? plat::SetColor(255, 255, 255) : plat::SetColor(r, g, b);
    const float x = point.x + cx, y = point.y + cy;
    Marker(x, y, point.id);
    // Each point is joined to the one before it in the list, except the first entry and any point
    // whose id is 1 or less, which starts a new unjoined run.
    if (point.id > 1 && i > 0) plat::DrawLine(list[i - 1]->x + cx, list[i - 1]->y + cy, x, y);
  }
  if (nearestLine && v.ctrl) {
    if (const TWayPointPtr nearest = TTrack::GetNearestWaypoint(v.wx, v.wy, list)) {
      plat::SetColor(0, 255, 255);
      plat::DrawLine(nearest->x + cx, nearest->y + cy, static_cast<float>(v.mousex), static_cast<float>(v.mousey));
    }
  }
}

// With Ctrl on the objects layer, the pad a click would delete, tied to the mouse.
void DrawDoomedPad(const TTrack& track, float cx, float cy, const EditorView& v) {
  if (!v.ctrl) return;
  const int position = trackedit::GetClosestOb(track, v.wx, v.wy);
  // GetClosestOb gives a 1-based position with below 1 meaning none, so position 3 is
  // l_objects[2].
  if (position < 1) return;
  const TTileData& ob = *track.l_objects[static_cast<size_t>(position - 1)];
  SetDrawState(255, 0, 0, 1, plat::kLightBlend);
  plat::DrawLine(ob.parentx + cx, ob.parenty + cy, static_cast<float>(v.mousex), static_cast<float>(v.mousey));
  plat::DrawRect(ob.parentx + cx - 3, ob.parenty + cy - 3, 6, 6);
}

void DrawCellGrid(const TTrack& track, float cx, float cy) {
  // The lines sit at the left and top edge of each cell and run a fixed 6000 or 8000 pixels,
  // whatever the track's size.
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
  // The handle is restored, but the rotation is set back to 0 rather than to its earlier value.
  plat::SetImageHandle(img, hx, hy);
  plat::SetRotation(0);
}

// Only the x position is tested: the last 64 pixels of the screen count as over the palette on
// every layer and at any height.
bool OverPalette(const EditorView& v) { return v.mousex >= g_ScreenW - kPaletteSlot; }
// The palette shows on the tile and pad layers while the mouse is over its column.
bool PaletteShown(const EditorView& v) {
  return OverPalette(v) && (v.layer == kTrackLayer || v.layer == kObjectLayer);
}

void DrawCursorPreview(const TTrack& track, float cx, float cy, const EditorView& v) {
  // No preview with Ctrl held, so the red tie to the pad a click would delete stands alone.
  if (!track.tileset || v.ctrl || OverPalette(v)) return;
  const int gx = trackedit::SnapDown(v.wx, trackedit::kWallSnap), gy = trackedit::SnapDown(v.wy, trackedit::kWallSnap);
  // Integer truncation gives the cell; for example, a snapped x of 600 gives 600 / 256.0 = 2.34,
  // which becomes cell 2.
  const int cellx = static_cast<int>(gx / 256.0f), celly = static_cast<int>(gy / 256.0f);
  const float mx = static_cast<float>(v.mousex), my = static_cast<float>(v.mousey);
  if (v.layer == kTrackLayer) {
    const TTile* tile = track.tileset->TrackTile(v.palette.selected);
    if (!tile || !tile->img) return;
    const float w = static_cast<float>(plat::ImageWidth(*tile->img));
    const float h = static_cast<float>(plat::ImageHeight(*tile->img));
    SetDrawState(255, 255, 0, 0.5f, plat::kLightBlend);
    // The first yellow outline marks the target cell on screen, scaled by the camera, at the tile
    // picture's size. The second outline frames the preview at the mouse, one pixel wider on each
    // side.
    plat::DrawRect(cellx * (track.mastertilesize * g_CameraScale) + cx, celly * (track.mastertilesize * g_CameraScale) + cy, w, h);
    plat::DrawRect(mx - w / 2 - 1, my - h / 2 - 1, w + 2, h + 2);
    SetDrawState(255, 255, 255, 1, plat::kLightBlend);
    DrawCentred(*tile->img, mx, my, v.tilerot);
  } else if (v.layer == kObjectLayer) {
    const TTile* tile = track.tileset->ObjectTile(v.palette.selected);
    if (!tile || !tile->img) return;
    SetDrawState(255, 255, 255, 1, plat::kLightBlend);
    // Pads preview at the snapped world point rather than at the mouse, so the picture sits where
    // a click would place it.
    DrawCentred(*tile->img, gx + cx, gy + cy, v.padrot);
  }
}

// Text on a dark band, so it reads over the track's glow.
void Label(const std::string& text, float x, float y, int horizontal) {
  const float w = static_cast<float>(plat::TextWidth(text)) + 8;
  // Horizontal 0 starts the band 4 pixels left of x, 1 centres it, and 2 ends it 4 pixels past x.
  // For example, text 100 pixels wide gives w = 108, so a right-aligned label at x = 500 spans 396
  // to 504.
  const float left = horizontal == 2 ? x - w + 4 : horizontal == 1 ? x - w / 2 : x - 4;
  SetDrawState(0, 0, 0, 0.6f, plat::kAlphaBlend);
  plat::DrawRect(left, y - 2, w, 22);
  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  DrawTextAligned(text, x, y, horizontal, 0, 1, 1);
}

// The layer's title (left of the palette column, so it is never cut), the
// hint at the foot, and what lies under the mouse: the cell as column,row
// (as the check's findings name cells) or the palette entry's name.
void DrawTexts(const TTrack& track, const EditorView& v) {
  const float w = static_cast<float>(g_ScreenW);
  const float h = static_cast<float>(g_ScreenH);
  Label(gui::LookupText(std::string(EditorLayerTitleKey(v.layer))), w - kPaletteSlot - 10, 10, 2);
  Label("Escape: Options", 10, h - 130, 0);
  float y = h - 110;
  // The hint lines run down from 110 pixels above the foot in 20-pixel steps, below the fixed
  // Escape line.
  for (const std::string_view line : EditorHintLines(v.layer)) {
    Label(std::string(line), 10, y, 0);
    y += 20;
  }
  const std::string hover = HoverText(track, v);
  if (hover.empty()) return;
  if (PaletteShown(v)) {
    // Beside the slot under the mouse.
    const float slotTop = static_cast<float>((v.mousey / kPaletteSlot) * kPaletteSlot);
    Label(hover, w - kPaletteSlot - 10, slotTop + 22, 2);
  } else {
    Label(hover, w / 2, 10, 1);
  }
}

}  // namespace

std::string HoverText(const TTrack& track, const EditorView& v) {
  if (PaletteShown(v)) {
    if (!track.tileset) return {};
    // Off any filled slot, or in the header slot, no entry is found and the text is empty.
    const auto entry = PaletteEntryAt(*track.tileset, v.layer, v.palette.page, v.mousex, v.mousey, g_ScreenW, g_ScreenH);
    return entry ? PaletteItemName(*track.tileset, v.layer, *entry) : std::string();
  }
  const trackedit::Cell cell = trackedit::CellAt(track, v.wx, v.wy);
  // World points left of or above the origin, and cells past the grid's width or height, give no
  // text.
  if (v.wx < 0 || v.wy < 0 || cell.x >= track.trackw || cell.y >= track.trackh) return {};
  std::string text = "Cell " + std::to_string(cell.x) + "," + std::to_string(cell.y);
  if (v.layer == kRacingLayer) text += "   Racing line " + std::to_string(v.racingline);
  return text;
}

void DrawEditorOverlays(const TTrack& track, const EditorView& v, float cx, float cy) {
  // The draw state and scale are reset first so that nothing left over from drawing the track
  // tints or scales the overlays; the last line resets them again for whatever is drawn next.
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  plat::SetScale(1, 1);
  switch (v.layer) {
    case kCheckpointLayer: DrawCheckpoints(track, cx, cy, v); break;
    case kObjectLayer:
      // On the objects layer the wall points are drawn grey only for reference, with no Ctrl tie
      // line, because Ctrl there belongs to pad deletion.
      DrawPoints(track.l_wallpoints, 64, 64, 64, cx, cy, false, v);
      DrawDoomedPad(track, cx, cy, v);
      break;
    case kRacingLayer:
      // A racing line index outside 0 to kRacingLines - 1 draws no points at all.
      if (v.racingline >= 0 && v.racingline < kRacingLines) {
        DrawPoints(track.l_waypoints[static_cast<size_t>(v.racingline)], 0, 0, 255, cx, cy, true, v);
      }
      break;
    case kPitLayer: DrawPoints(track.l_pitwaypoints, 255, 255, 0, cx, cy, true, v); break;
    case kWallLayer: DrawPoints(track.l_wallpoints, 64, 64, 64, cx, cy, true, v); break;
    default: break;
  }
  DrawCellGrid(track, cx, cy);
  DrawTexts(track, v);
  // The palette draws only with a tileset, because both the palette and its entries come from it.
  if (track.tileset && PaletteShown(v)) DrawPalette(v.palette, *track.tileset, v.layer, v.mousex, v.mousey);
  DrawCursorPreview(track, cx, cy, v);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}
