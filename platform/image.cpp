#include "platform/image.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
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

// The smallest box holding every pixel that is not fully transparent, one
// pixel wider on each side where the picture allows: smoothed drawing then
// samples exactly what it sampled from the whole picture. A picture
// transparent throughout keeps one (transparent) pixel.
Image::Box OpaqueBox(const Pixmap& pixels) {
  const int w = pixels.Width(), h = pixels.Height();
  const auto& px = pixels.Rgba();
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {0, 0, std::min(w, 1), std::min(h, 1)};
  x0 = std::max(x0 - 1, 0);
  y0 = std::max(y0 - 1, 0);
  x1 = std::min(x1 + 1, w - 1);
  y1 = std::min(y1 + 1, h - 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Pixmap Crop(const Pixmap& pixels, const Image::Box& box) {
  Pixmap part(box.w, box.h);
  const size_t row = static_cast<size_t>(box.w) * 4;
  for (int y = 0; y < box.h; ++y) {
    const auto from = pixels.Rgba().begin() +
                      static_cast<std::ptrdiff_t>((static_cast<size_t>(box.y + y) * static_cast<size_t>(pixels.Width()) +
                                                   static_cast<size_t>(box.x)) * 4);
    std::copy(from, from + static_cast<std::ptrdiff_t>(row), part.Rgba().begin() + static_cast<std::ptrdiff_t>(row * y));
  }
  return part;
}

}  // namespace

SDL_Texture* Image::Texture() const {
  if (SDL_Texture* texture = texture_.Current()) return texture;
  if (!detail::CurrentRenderer()) return nullptr;
  std::optional<Pixmap> decoded;
  if (!pixels_) {
    const PixmapPtr read = DecodePixmap(encoded_);
    if (!read) return nullptr;
    read->MaskColour(mask_.r, mask_.g, mask_.b);
    decoded = std::move(*read);
  }
  const Pixmap& pixels = pixels_ ? *pixels_ : *decoded;
  box_ = {0, 0, pixels.Width(), pixels.Height()};
  // SDL's software renderer rounds texels to its texture's size, so there a
  // smaller texture would shift the picture by a pixel here and there; it
  // draws only covered pixels anyway.
  if (!trimmed_ || RendererName() == "software") return texture_.Make(pixels);
  box_ = OpaqueBox(pixels);
  return texture_.Make(Crop(pixels, box_));
}

void TrimImage(Image& image) { image.SetTrimmed(); }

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
