#pragma once
// Pixel maps: decoded pictures kept in memory for pixel reads (terrain
// patterns, screenshots) and as the source of images.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace plat {

class Pixmap {
public:
  Pixmap(int width, int height);  // filled with transparent black
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xAARRGGBB; (0, 0, 0, 0) outside the map.
  uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, uint32_t argb);
  // Rows top to bottom, 4 bytes per pixel in memory order R, G, B, A.
  std::vector<uint8_t>& Rgba() { return rgba_; }
  const std::vector<uint8_t>& Rgba() const { return rgba_; }
  // Pixels of exactly this colour become fully transparent.
  void MaskColour(uint8_t r, uint8_t g, uint8_t b);

private:
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
};

using PixmapPtr = std::shared_ptr<Pixmap>;

// Decodes PNG or JPEG (by content, not by name) from a path or carried file.
// Returns null on a missing, truncated or corrupt file; never throws.
PixmapPtr LoadPixmap(std::string_view path);
PixmapPtr DecodePixmap(std::span<const uint8_t> bytes);

// A PNG file's bytes, with the given zlib compression level (0..9); none when
// the pixmap cannot be encoded.
std::optional<std::vector<uint8_t>> EncodePixmapPNG(const Pixmap& pixmap, int compression);
// Writes a PNG with the given zlib compression level (0..9).
bool SavePixmapPNG(const Pixmap& pixmap, std::string_view path, int compression);

}  // namespace plat
