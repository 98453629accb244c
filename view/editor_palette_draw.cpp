// Drawing the editor's palette column.
#include <string>

#include "common/draw.h"
#include "platform/graphics.h"
#include "shell/globals.h"
#include "view/editor_palette.h"

namespace {

void FrameSquare(float x, float y) {
  // A side of 63 keeps all four edges inside the 64-pixel slot, from x to x + 63.
  constexpr float kSide = 63;
  plat::DrawLine(x, y, x + kSide, y);
  plat::DrawLine(x + kSide, y, x + kSide, y + kSide);
  plat::DrawLine(x + kSide, y + kSide, x, y + kSide);
  plat::DrawLine(x, y + kSide, x, y);
}

// The slot's mark on a dark band along its foot, so it reads over any tile.
void DrawMark(const std::string& mark, float x, float top) {
  SetDrawState(0, 0, 0, 0.75f, plat::kAlphaBlend);
  plat::DrawRect(x + 1, top + kPaletteSlot - 22, kPaletteSlot - 2, 21);
  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  DrawTextAligned(mark, x + kPaletteSlot / 2.0f, top + kPaletteSlot - 12, 1, 1, 1, 1);
}

}  // namespace

void DrawPalette(const EditorPalette& palette, const TTileSet& set, int layer, int mousex, int mousey) {
  const std::vector<int> order = PaletteOrder(set, layer);
  const std::vector<TTile>* tiles = set.Palette(layer);
  if (!tiles) return;
  const float w = static_cast<float>(g_ScreenW);
  const float h = static_cast<float>(g_ScreenH);
  SetDrawState(64, 64, 64, 1, plat::kLightBlend);
  // A dark divider is drawn one pixel left of the column, then a translucent grey backing over the
  // column itself.
  plat::DrawLine(w - 65, 0, w - 65, h);
  SetDrawState(128, 128, 128, 0.5f, plat::kLightBlend);
  plat::DrawRect(w - kPaletteSlot, 0, kPaletteSlot, h);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  // The header slot shows the page, counted from 1.
  DrawTextAligned("Page " + std::to_string(palette.page + 1), w - 62, 0, 0, 0, 1, 1);

  const int perPage = TilesPerPageFor(g_ScreenH);
  const auto hovered = PaletteEntryAt(set, layer, palette.page, mousex, mousey, g_ScreenW, g_ScreenH);
  for (int slot = 0; slot < perPage; ++slot) {
    // Slot k on page p shows order[p * perPage + k], one slot below the header; the loop stops at
    // the end of the order, so the last page may be only partly filled.
    const size_t at = static_cast<size_t>(palette.page * perPage + slot);
    if (at >= order.size()) break;
    const int index = order[at];
    const TTile& tile = (*tiles)[static_cast<size_t>(index)];
    const float x = w - kPaletteSlot, top = static_cast<float>(kPaletteSlot * (slot + 1));
    if (tile.img) {
      plat::Image& img = *tile.img;
      const float hx = plat::ImageHandleX(img), hy = plat::ImageHandleY(img);
      // The handle is moved to the corner so the picture fills the slot from its top-left, then
      // restored for the tile's other uses.
      plat::SetImageHandle(img, 0, 0);
      SetDrawState(255, 255, 255, 1, plat::kLightBlend);
      plat::DrawImageRect(img, x, top, kPaletteSlot, kPaletteSlot);
      plat::SetImageHandle(img, hx, hy);
    }
    if (const std::string mark = PaletteSlotMark(set, layer, index); !mark.empty()) DrawMark(mark, x, top);
    if (index == palette.selected) {
      SetDrawState(255, 0, 0, 1, plat::kLightBlend);
      FrameSquare(x, top);
    }
    // The hover frame is drawn after the selection frame, so a selected tile under the mouse shows
    // yellow.
    if (hovered == index) {
      SetDrawState(255, 255, 0, 1, plat::kLightBlend);
      FrameSquare(x, top);
    }
  }
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}
