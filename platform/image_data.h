#pragma once
// The inside of an image, shared by the loaders and the drawing code.
#include <vector>

#include "platform/image.h"
#include "platform/render_context.h"

namespace plat {

class Image {
public:
  struct Cell {
    int x;
    int y;
  };
  Image(Pixmap pixels, int frameWidth, int frameHeight, std::vector<Cell> cells)
      : pixels(std::move(pixels)), frameWidth(frameWidth), frameHeight(frameHeight), cells(std::move(cells)) {}

  Pixmap pixels;
  int frameWidth;
  int frameHeight;
  std::vector<Cell> cells;  // top-left corner of each frame in pixels
  float handleX = 0;
  float handleY = 0;
  // Made on first draw; not part of what the image looks like.
  mutable detail::LazyTexture texture;
};

}  // namespace plat
