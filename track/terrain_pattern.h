#pragma once
// A track tile's terrain pattern in compact form: one terrain kind per pixel
// in two bits instead of the picture's four bytes (the 21 patterns of the
// stock tiles take 0.8 MB rather than 12 MB).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pixmap.h"

class TerrainPattern {
public:
  // Each pixel's colour read as a terrain kind (see TrackTerrainAt).
  explicit TerrainPattern(const plat::Pixmap& picture);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The kind at a pixel inside the pattern.
  int At(int x, int y) const {
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    return (kinds_[i / kPerByte] >> (i % kPerByte * kBits)) & kMask;
  }

private:
  // The three kinds fit in two bits, four pixels to a byte.
  static constexpr int kBits = 2;
  static constexpr size_t kPerByte = 8 / kBits;
  static constexpr int kMask = (1 << kBits) - 1;

  int width_;
  int height_;
  std::vector<uint8_t> kinds_;
};

using TerrainPatternPtr = std::shared_ptr<const TerrainPattern>;
