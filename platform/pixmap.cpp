/*
 * Implements Pixmap, a block of RGBA bytes, and the entry points that pick a codec by content and
 * read or write files. ReadPixel and WritePixel convert between memory order R, G, B, A and packed
 * 0xAARRGGBB, and both ignore coordinates outside the map. MaskColour decides which pixels match
 * before changing any, and the file functions pass bytes between the codecs and ReadBinaryFile or
 * WriteBinaryFile.
 */
#include "platform/pixmap.h"

#include "platform/codecs.h"
#include "platform/files.h"

namespace plat {

// Negative sizes become 0. The byte count is computed in size_t, and every byte starts at 0.
Pixmap::Pixmap(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

uint32_t Pixmap::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Bytes R 0x11, G 0x22, B 0x33, A 0x44 give 0x44112233.
  return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

void Pixmap::WritePixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = static_cast<uint8_t>(argb >> 16);
  p[1] = static_cast<uint8_t>(argb >> 8);
  p[2] = static_cast<uint8_t>(argb);
  p[3] = static_cast<uint8_t>(argb >> 24);
}

void Pixmap::MaskColour(uint8_t r, uint8_t g, uint8_t b) {
  const size_t count = static_cast<size_t>(width_) * height_;
  // Matches are found in a separate pass, so a pixel recoloured from a neighbour is never taken
  // for the mask colour.
  std::vector<bool> masked(count, false);
  for (size_t i = 0; i < count; ++i) {
    uint8_t* p = &rgba_[i * 4];
    if (p[0] == r && p[1] == g && p[2] == b) masked[i] = true;
  }
  // A masked pixel takes the colour of an opaque neighbour, so smoothed
  // drawing fades the edge out instead of blending in the mask colour.
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t i = static_cast<size_t>(y) * width_ + x;
      if (!masked[i]) continue;
      uint8_t* p = &rgba_[i * 4];
      // Alpha is always 0. RGB stays 0 when no neighbour is unmasked.
      p[0] = p[1] = p[2] = p[3] = 0;
      // The first unmasked neighbour in the order left, right, up, down gives the colour.
      static constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& d : kNeighbours) {
        const int nx = x + d[0], ny = y + d[1];
        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        const size_t n = static_cast<size_t>(ny) * width_ + nx;
        if (masked[n]) continue;
        p[0] = rgba_[n * 4];
        p[1] = rgba_[n * 4 + 1];
        p[2] = rgba_[n * 4 + 2];
        break;
      }
    }
  }
}

namespace detail {

// The sides are int64_t, so width * height cannot overflow for values that passed the side limits.
bool PictureSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

}  // namespace detail

PixmapPtr DecodePixmap(std::span<const uint8_t> bytes) {
  // The signature is checked, not the name: PNG is tried first, and any other format gives null.
  if (detail::LooksLikePng(bytes)) return detail::DecodePng(bytes);
  if (detail::LooksLikeJpeg(bytes)) return detail::DecodeJpeg(bytes);
  return nullptr;
}

PixmapPtr LoadPixmap(std::string_view path) {
  const auto bytes = ReadBinaryFile(path);
  if (!bytes) return nullptr;
  return DecodePixmap(*bytes);
}

std::optional<std::vector<uint8_t>> EncodePixmapPNG(const Pixmap& pixmap, int compression) {
  return detail::EncodePng(pixmap, compression);
}

// False when encoding fails or the file cannot be written.
bool SavePixmapPNG(const Pixmap& pixmap, std::string_view path, int compression) {
  const auto png = detail::EncodePng(pixmap, compression);
  return png && WriteBinaryFile(path, *png);
}

}  // namespace plat
