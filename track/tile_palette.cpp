// The editor's tile palette: page turning and choosing a tile with the mouse.
#include "shell/globals.h"
#include "track/tile_set.h"

int g_TilesPerPage = 8;
int g_SelectedTile = 0;

int TilesPerPageFor(int screenHeight) {
  const int slots = screenHeight / kPaletteSlot - 1;
  return slots < 1 ? 1 : slots;
}

int PalettePages(int count) { return count / g_TilesPerPage + 1; }

void TTileSet::HandlePaletteMouse(int layer, int mousex, int mousey, const std::function<int(int)>& hit) {
  if (mousex < g_ScreenW - kPaletteSlot || mousex >= g_ScreenW) return;
  const std::vector<TTile>* palette = Palette(layer);
  const int count = palette ? static_cast<int>(palette->size()) : 0;

  const bool top = mousey >= 0 && mousey < kPaletteSlot;
  if ((top && hit(1) > 0) || hit(2) > 0) {
    ++page;
    if (page > count / g_TilesPerPage) page = 0;
    return;
  }
  if (!palette) return;
  // The first tile whose slot is under the mouse takes the click; tiles of
  // every page share the slots, so the page decides the index.
  for (const TTile& tile : *palette) {
    if (mousex < tile.setPosX || mousex >= tile.setPosX + kPaletteSlot || mousey < tile.setPosY ||
        mousey >= tile.setPosY + kPaletteSlot) {
      continue;
    }
    if (hit(1) <= 0) return;
    const int slot = (tile.setPosY - kPaletteSlot) / kPaletteSlot;
    const int chosen = slot + page * g_TilesPerPage;
    // An empty slot of the last page chooses nothing: the click is used up.
    if (chosen < count) g_SelectedTile = chosen;
    return;
  }
}
