#include "platform/image.h"

#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/image_data.h"

namespace plat {
namespace {

Image::Mask g_mask{255, 0, 255};

// The cells of a strip, or none when the picture cannot hold them.
std::optional<std::vector<Image::Cell>> StripCells(int width, int height, int cellWidth, int cellHeight, int first,
                                                   int count) {
  if (cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0) return std::nullopt;
  const int columns = width / cellWidth;
  const int rows = height / cellHeight;
  if (columns <= 0 || rows <= 0 || static_cast<int64_t>(first) + count > static_cast<int64_t>(columns) * rows) {
    return std::nullopt;
  }
  std::vector<Image::Cell> cells;
  cells.reserve(static_cast<size_t>(count));
  for (int i = first; i < first + count; ++i) cells.push_back({(i % columns) * cellWidth, (i / columns) * cellHeight});
  return cells;
}

ImagePtr LoadStrip(std::string_view path, std::optional<int> cellW, std::optional<int> cellH, int first, int count) {
  auto bytes = ReadBinaryFile(path);
  if (!bytes) return nullptr;
  // Decoded once here so that a damaged file fails now rather than when it
  // is first drawn; the pixels themselves are made again for the texture.
  const PixmapPtr pixels = DecodePixmap(*bytes);
  if (!pixels) return nullptr;
  const int w = pixels->Width(), h = pixels->Height();
  auto cells = StripCells(w, h, cellW.value_or(w), cellH.value_or(h), first, count);
  if (!cells) return nullptr;
  return std::make_shared<Image>(std::move(*bytes), g_mask, w, h, cellW.value_or(w), cellH.value_or(h),
                                 std::move(*cells));
}

}  // namespace

SDL_Texture* Image::Texture() const {
  if (SDL_Texture* texture = texture_.Current()) return texture;
  if (!detail::CurrentRenderer()) return nullptr;
  if (pixels_) return texture_.Make(*pixels_);
  const PixmapPtr decoded = DecodePixmap(encoded_);
  if (!decoded) return nullptr;
  decoded->MaskColour(mask_.r, mask_.g, mask_.b);
  return texture_.Make(*decoded);
}

void SetMaskColour(int r, int g, int b) {
  g_mask = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

ImagePtr LoadImage(std::string_view path) { return LoadStrip(path, std::nullopt, std::nullopt, 0, 1); }

ImagePtr LoadAnimImage(std::string_view path, int cellW, int cellH, int first, int count) {
  return LoadStrip(path, cellW, cellH, first, count);
}

ImagePtr ImageFromPixmap(const Pixmap& pixmap) {
  const int w = pixmap.Width(), h = pixmap.Height();
  auto cells = StripCells(w, h, w, h, 0, 1);
  if (!cells) return nullptr;
  Pixmap masked = pixmap;
  masked.MaskColour(g_mask.r, g_mask.g, g_mask.b);
  return std::make_shared<Image>(std::move(masked), w, h, std::move(*cells));
}

int ImageWidth(const Image& image) { return image.frameWidth; }
int ImageHeight(const Image& image) { return image.frameHeight; }
int ImageFrames(const Image& image) { return static_cast<int>(image.cells.size()); }

void SetImageHandle(Image& image, float x, float y) {
  image.handleX = x;
  image.handleY = y;
}

void MidHandleImage(Image& image) {
  image.handleX = static_cast<float>(image.frameWidth) / 2;
  image.handleY = static_cast<float>(image.frameHeight) / 2;
}

float ImageHandleX(const Image& image) { return image.handleX; }
float ImageHandleY(const Image& image) { return image.handleY; }

}  // namespace plat
