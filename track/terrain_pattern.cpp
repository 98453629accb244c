/*
 * Packs a picture into two-bit terrain kinds, four pixels to a byte, in row order with the lowest
 * bits first.
 */
#include "track/terrain_pattern.h"

#include "track/track_terrain.h"

namespace {

int KindOf(uint32_t argb) {
  const uint32_t rgb = argb & 0xFFFFFFu;
  // Alpha is masked off: grey and red count as tarmac, green as pit lane, and any other colour as
  // blank.
  if (rgb == 0x808080u || rgb == 0xFF0000u) return kTerrainTarmac;
  if (rgb == 0x00FF00u) return kTerrainPitLane;
  return kTerrainBlank;
}

}  // namespace

TerrainPattern::TerrainPattern(const plat::Pixmap& picture)
    : width_(picture.Width()), height_(picture.Height()),
      kinds_((static_cast<size_t>(width_ > 0 ? width_ : 0) * static_cast<size_t>(height_ > 0 ? height_ : 0) +
              kPerByte - 1) / kPerByte) {
  static_assert(kTerrainBlank <= kMask && kTerrainTarmac <= kMask && kTerrainPitLane <= kMask);
  size_t i = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x, ++i) {
      // The vector starts zeroed, so OR places each kind. Pixel i goes to byte i/4 at shift
      // (i%4)*2; pixel 6, for example, lands in byte 1 at bits 4-5.
      kinds_[i / kPerByte] |= static_cast<uint8_t>(KindOf(picture.ReadPixel(x, y)) << (i % kPerByte * kBits));
    }
  }
}
