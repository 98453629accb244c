#pragma once
// The editor's palette: a column of 64-pixel slots at the screen's right
// edge showing one page of the track tiles (track layer) or the pads
// (objects layer). Its top slot names the page; a click there, or a right
// click anywhere on the column, turns to the next page. The palette shows
// the starting-grid tiles and the start line first, together, so a new
// track's must-haves are on the first page; the rest follow in tile order.
// Everything here takes the mouse and screen size as given.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "track/tile_set.h"

// Slot edge in pixels.
inline constexpr int kPaletteSlot = 64;

struct EditorPalette {
  int page = 0;
  int selected = 0;  // tile index of the chosen entry
};

// Slots per page for a screen height: height / 64 - 1, at least 1.
int TilesPerPageFor(int screenHeight);
// Pages of a palette of `count` entries: count / perPage + 1, so one that
// fills its pages exactly ends with an empty page.
int PalettePages(int count, int perPage);

// The tile indices of the layer's palette in the order shown; empty on
// layers without a palette.
std::vector<int> PaletteOrder(const TTileSet& set, int layer);

// The entry (tile index) whose slot on the page holds the screen point, or
// none.
std::optional<int> PaletteEntryAt(const TTileSet& set, int layer, int page, int mousex, int mousey, int screenW,
                                  int screenH);

// One update of palette input. hit(button) returns and consumes the pending
// clicks of a button (1 left, 2 right) and is asked only while the mouse is
// over the column, so clicks elsewhere stay for the track.
void HandlePaletteMouse(EditorPalette& palette, const TTileSet& set, int layer, int mousex, int mousey, int screenW,
                        int screenH, const std::function<int(int)>& hit);

// What the player reads for an entry: the tile's name ("Starting grid 1-4",
// "Boost pad"), else its file name.
std::string PaletteItemName(const TTileSet& set, int layer, int tile);
// A short mark drawn on the slot of a tile whose picture says too little at
// palette size ("1-4", "Start"); empty for the others.
std::string PaletteSlotMark(const TTileSet& set, int layer, int tile);

// The palette page with the selected entry framed red, the one under the
// mouse yellow, and each slot's mark.
void DrawPalette(const EditorPalette& palette, const TTileSet& set, int layer, int mousex, int mousey);
