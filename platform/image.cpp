#include "platform/image.h"

#include "platform/image_data.h"

namespace plat {
namespace {

struct MaskRgb {
  uint8_t r = 255, g = 0, b = 255;
};
MaskRgb g_mask;

ImagePtr MakeImage(Pixmap pixels, int cellWidth, int cellHeight, int first, int count) {
  if (cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0) return nullptr;
  const int columns = pixels.Width() / cellWidth;
  const int rows = pixels.Height() / cellHeight;
  if (columns <= 0 || rows <= 0 || static_cast<int64_t>(first) + count > static_cast<int64_t>(columns) * rows) {
    return nullptr;
  }
  std::vector<Image::Cell> cells;
  cells.reserve(static_cast<size_t>(count));
  for (int i = first; i < first + count; ++i) cells.push_back({(i % columns) * cellWidth, (i / columns) * cellHeight});
  pixels.MaskColour(g_mask.r, g_mask.g, g_mask.b);
  return std::make_shared<Image>(std::move(pixels), cellWidth, cellHeight, std::move(cells));
}

}  // namespace

void SetMaskColour(int r, int g, int b) {
  g_mask = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

ImagePtr LoadImage(std::string_view path) {
  PixmapPtr pixmap = LoadPixmap(path);
  if (!pixmap) return nullptr;
  const int w = pixmap->Width(), h = pixmap->Height();
  return MakeImage(std::move(*pixmap), w, h, 0, 1);
}

ImagePtr LoadAnimImage(std::string_view path, int cellW, int cellH, int first, int count) {
  PixmapPtr pixmap = LoadPixmap(path);
  if (!pixmap) return nullptr;
  return MakeImage(std::move(*pixmap), cellW, cellH, first, count);
}

ImagePtr ImageFromPixmap(const Pixmap& pixmap) {
  if (pixmap.Width() <= 0 || pixmap.Height() <= 0) return nullptr;
  return MakeImage(pixmap, pixmap.Width(), pixmap.Height(), 0, 1);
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
