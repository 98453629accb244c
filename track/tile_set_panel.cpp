// The editor's help lines and its tile palette, drawn over the track.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/draw.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "shell/globals.h"
#include "track/tile_set.h"

namespace {

// The player reads these while the mouse is busy on the track; they are
// the editor's own shorthand and stay in English.
const std::vector<std::string_view>& HelpLines(int layer) {
  // Indexed by layer - 2; layers 2 and 3 differ only by the Shift + Right Button line for rotating
  // left.
  static const std::array<std::vector<std::string_view>, 6> lines = {{
      {"Left Button:Place Tile", "Right Button: Rotate Tile Right", "Ctrl + Left Button: Delete tile"},
      {"Left Button:Place Tile", "Right Button: Rotate Tile Right", "Shift + Right Button: Rotate Left",
       "Ctrl + Left Button: Delete tile"},
      {"Left Button: Place check point", "Right Button: Remove check point", "Ctrl + Left Button: Adjust check point"},
      {"Left Button: Place way-point", "Right Button: Remove way-point", "Ctrl + Left Button: Adjust way-point",
       "Keys 1 - 9: Change racing line"},
      {"Left Button: Place way-point", "Right Button: Remove way-point", "Ctrl + Left Button: Adjust way-point"},
      {"Left Button: Place wall point", "Right Button: Remove wall point", "Ctrl + Left Button: Adjust wall point",
       "Shift + Left Button: Start new wall"},
  }};
  static const std::vector<std::string_view> none;
  // Any other layer gets the empty list, so the panel draws no help lines.
  return layer >= 2 && layer <= 7 ? lines[static_cast<size_t>(layer - 2)] : none;
}

std::string_view LayerTitle(int layer) {
  static constexpr std::array<std::string_view, 6> titles = {"Track Level", "Objects",  "CheckPoints",
                                                             "Racing Line", "Pit Lane", "Walls"};
  // Layers outside 2..7 have an empty title.
  return layer >= 2 && layer <= 7 ? titles[static_cast<size_t>(layer - 2)] : std::string_view();
}

void FrameSquare(float x, float y) {
  // The four lines run around a square whose corners are 63 apart, starting at (x, y).
  constexpr float kSide = 63;
  plat::DrawLine(x, y, x + kSide, y);
  plat::DrawLine(x + kSide, y, x + kSide, y + kSide);
  plat::DrawLine(x + kSide, y + kSide, x, y + kSide);
  plat::DrawLine(x, y + kSide, x, y);
}

}  // namespace

void TTileSet::DrawTileSetPanel(int layer) const {
  const float w = static_cast<float>(g_ScreenW);
  const float h = static_cast<float>(g_ScreenH);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  DrawTextAligned(LayerTitle(layer), w - 74, 10, 0, 0, 1, 1);
  DrawTextAligned("Escape: Options", 10, h - 130, 0, 0, 1, 1);
  // The help lines stack downward 20 pixels apart, just below the "Escape: Options" line.
  float y = h - 110;
  for (const std::string_view line : HelpLines(layer)) {
    DrawTextAligned(line, 10, y, 0, 0, 1, 1);
    y += 20;
  }

  // Only layers 2 and 3 have a palette, the same two that Palette answers for.
  const std::vector<TTile>* palette = layer == 2 || layer == 3 ? Palette(layer) : nullptr;
  const int mousex = plat::MouseX(), mousey = plat::MouseY();
  // The palette only shows while the mouse is right of g_ScreenW - kPaletteSlot.
  if (!palette || mousex <= g_ScreenW - kPaletteSlot) return;
  SetDrawState(64, 64, 64, 1, plat::kLightBlend);
  plat::DrawLine(w - 65, 0, w - 65, h);
  SetDrawState(128, 128, 128, 0.5f, plat::kLightBlend);
  plat::DrawRect(w - kPaletteSlot, 0, kPaletteSlot, h);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  // `page` counts from 0 but is shown counting from 1.
  DrawTextAligned("Page " + std::to_string(page + 1), w - 62, 0, 0, 0, 1, 1);

  // For example, with 8 tiles a page and 20 tiles, page 1 draws indices 8..15 and page 2 draws
  // 16..19.
  const int first = page * g_TilesPerPage;
  const int last = std::min(static_cast<int>(palette->size()), first + g_TilesPerPage);
  for (int i = first; i < last; ++i) {
    const TTile& tile = (*palette)[static_cast<size_t>(i)];
    const float x = static_cast<float>(tile.setPosX), top = static_cast<float>(tile.setPosY);
    if (tile.img) {
      plat::Image& img = *tile.img;
      const float hx = plat::ImageHandleX(img), hy = plat::ImageHandleY(img);
      // The handle is moved to the top-left corner so the picture fills its slot, then restored
      // for drawing on the track.
      plat::SetImageHandle(img, 0, 0);
      SetDrawState(255, 255, 255, 1, plat::kLightBlend);
      plat::DrawImageRect(img, x, top, kPaletteSlot, kPaletteSlot);
      plat::SetImageHandle(img, hx, hy);
    }
    const bool underMouse = mousex >= tile.setPosX && mousex < tile.setPosX + kPaletteSlot &&
                            mousey >= tile.setPosY && mousey < tile.setPosY + kPaletteSlot;
    if (i == g_SelectedTile) {
      SetDrawState(255, 0, 0, 1, plat::kLightBlend);
      FrameSquare(x, top);
    }
    // The hover frame is drawn after the selection frame, so a tile that is both selected and
    // under the mouse shows yellow.
    if (underMouse) {
      SetDrawState(255, 255, 0, 1, plat::kLightBlend);
      FrameSquare(x, top);
    }
  }
  // Leaves the draw state white with light blending for whatever is drawn next.
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}
