// The palette reads the real mouse here; the rules live in tile_palette.cpp,
// where tests drive them with a mouse of their own.
#include "platform/input.h"
#include "track/tile_set.h"

void TTileSet::Update(int layer) {
  HandlePaletteMouse(layer, plat::MouseX(), plat::MouseY(), [](int button) { return plat::MouseHit(button); });
}
