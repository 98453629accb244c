/*
 * Handles the palette's order, paging, hit testing, click input and entry names. PaletteOrder is
 * the common basis: PaletteEntryAt, HandlePaletteMouse and DrawPalette each rebuild it on every
 * call, so the slot under the mouse and the slot drawn always name the same tile. Slot 0 at the
 * top of the column is the page header, and entries start 64 pixels down. Names and slot marks
 * come from the catalogue when a track tile's file number is found there.
 */
#include "view/editor_palette.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "trackbuild/grid_route.h"

namespace {

enum Layer { kTrackLayer = 2, kObjectLayer = 3 };

// Shown first on the track layer: the three starting-grid tiles (front row
// first) and the start/finish line that goes with them.
constexpr std::array<std::string_view, 4> kLeadingTiles = {"Track_10.png", "Track_11.png", "Track_12.png",
                                                           "Track_9.png"};

constexpr std::array<std::string_view, 6> kPadNames = {"Boost pad", "Weapon pad", "Arrow sign",
                                                       "Beacon",    "Barrier",    "Hologram"};

// The catalogue's record of a track tile, found by its file number.
const tilecat::Tile* CatalogueTile(const TTile& tile) {
  constexpr std::string_view kPrefix = "Track_";
  if (!tile.name.starts_with(kPrefix)) return nullptr;
  int number = 0;
  // Digits are read only up to the first non-digit, so "Track_12.png" gives 12. Parsing stops with
  // no result once the value passes 100000, which keeps the int from overflowing.
  for (size_t i = kPrefix.size(); i < tile.name.size() && tile.name[i] >= '0' && tile.name[i] <= '9'; ++i) {
    number = number * 10 + (tile.name[i] - '0');
    if (number > 100000) return nullptr;
  }
  const tilecat::Catalogue* catalogue = trackbuild::CarriedCatalogue();
  return catalogue ? catalogue->FindByNumber(number) : nullptr;
}

}  // namespace

int TilesPerPageFor(int screenHeight) {
  // For example, a 720-pixel screen gives 720 / 64 = 11 slots, minus the header slot, so 10 per
  // page.
  const int slots = screenHeight / kPaletteSlot - 1;
  return slots < 1 ? 1 : slots;
}

// perPage is clamped to at least 1 so the division never divides by zero; for example, 20 entries
// at 10 per page gives 3 pages.
int PalettePages(int count, int perPage) { return count / std::max(perPage, 1) + 1; }

std::vector<int> PaletteOrder(const TTileSet& set, int layer) {
  const std::vector<TTile>* tiles = set.Palette(layer);
  std::vector<int> order;
  if (!tiles) return order;
  const auto leading = [&](const TTile& t) {
    return layer == kTrackLayer && std::find(kLeadingTiles.begin(), kLeadingTiles.end(), t.name) != kLeadingTiles.end();
  };
  // On the track layer, the leading tiles come first in kLeadingTiles order, with every index that
  // matches a name. The second loop skips those names, so each index still appears exactly once.
  // On other layers, only the second loop adds entries.
  for (const std::string_view name : kLeadingTiles) {
    for (size_t i = 0; i < tiles->size() && layer == kTrackLayer; ++i) {
      if ((*tiles)[i].name == name) order.push_back(static_cast<int>(i));
    }
  }
  for (size_t i = 0; i < tiles->size(); ++i) {
    if (!leading((*tiles)[i])) order.push_back(static_cast<int>(i));
  }
  return order;
}

std::optional<int> PaletteEntryAt(const TTileSet& set, int layer, int page, int mousex, int mousey, int screenW,
                                  int screenH) {
  // Points off the column, or in its header slot, hit no entry.
  if (mousex < screenW - kPaletteSlot || mousex >= screenW || mousey < kPaletteSlot) return std::nullopt;
  const int perPage = TilesPerPageFor(screenH);
  const int slot = (mousey - kPaletteSlot) / kPaletteSlot;
  if (slot >= perPage) return std::nullopt;
  const std::vector<int> order = PaletteOrder(set, layer);
  // For example, page 1 with 10 per page and slot 3 reads order[13]. A negative page is rejected
  // here, before the index is used.
  const size_t at = static_cast<size_t>(page) * static_cast<size_t>(perPage) + static_cast<size_t>(slot);
  if (page < 0 || at >= order.size()) return std::nullopt;
  return order[at];
}

void HandlePaletteMouse(EditorPalette& palette, const TTileSet& set, int layer, int mousex, int mousey, int screenW,
                        int screenH, const std::function<int(int)>& hit) {
  if (mousex < screenW - kPaletteSlot || mousex >= screenW) return;
  const int count = static_cast<int>(PaletteOrder(set, layer).size());
  const bool top = mousey >= 0 && mousey < kPaletteSlot;
  // Short-circuiting means hit(1) is asked only in the header slot, while hit(2) is consumed
  // anywhere over the column. Paging past the last page wraps back to 0.
  if ((top && hit(1) > 0) || hit(2) > 0) {
    ++palette.page;
    if (palette.page >= PalettePages(count, TilesPerPageFor(screenH))) palette.page = 0;
    return;
  }
  const int perPage = TilesPerPageFor(screenH);
  // Without a palette (the line layers) left clicks are the track's.
  if (!set.Palette(layer) || mousey < kPaletteSlot || (mousey - kPaletteSlot) / kPaletteSlot >= perPage) return;
  // A click on a slot is the palette's even when the slot is empty.
  if (hit(1) <= 0) return;
  // An empty slot consumes the click but leaves the selection unchanged.
  if (const auto entry = PaletteEntryAt(set, layer, palette.page, mousex, mousey, screenW, screenH)) {
    palette.selected = *entry;
  }
}

std::string PaletteItemName(const TTileSet& set, int layer, int tile) {
  if (layer == kTrackLayer) {
    const TTile* t = set.TrackTile(tile);
    if (!t) return {};
    const tilecat::Tile* known = CatalogueTile(*t);
    return known ? known->name : t->name;
  }
  if (layer == kObjectLayer) {
    const TTile* t = set.ObjectTile(tile);
    if (!t) return {};
    for (size_t i = 0; i < kPadNames.size(); ++i) {
      // Object_1.png to Object_6.png take the pad names in kPadNames order; any other file keeps
      // its file name.
      if (t->name == "Object_" + std::to_string(i + 1) + ".png") return std::string(kPadNames[i]);
    }
    return t->name;
  }
  return {};
}

std::string PaletteSlotMark(const TTileSet& set, int layer, int tile) {
  const TTile* t = layer == kTrackLayer ? set.TrackTile(tile) : nullptr;
  const tilecat::Tile* known = t ? CatalogueTile(*t) : nullptr;
  if (!known) return {};
  // A grid tile reports its slot range; for example, gridfirst 1 with 4 slots gives "1-4".
  if (known->gridfirst > 0 && !known->slots.empty()) {
    return std::to_string(known->gridfirst) + "-" +
           std::to_string(known->gridfirst + static_cast<int>(known->slots.size()) - 1);
  }
  if (known->kind == "startfinish") return "Start";
  return {};
}
