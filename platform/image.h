#pragma once
// Images: pictures for drawing, with a handle point and optional frames.
// An image keeps its pixels and makes its texture lazily for the current
// window, so images survive a change of graphics mode and load without one.
#include <memory>
#include <string_view>

#include "platform/pixmap.h"

namespace plat {

class Image;
using ImagePtr = std::shared_ptr<Image>;

// Mask colour applied by the loaders (magenta 255,0,255 unless changed).
void SetMaskColour(int r, int g, int b);

// Loads a picture masked and smoothed; null (and no exception) on failure.
ImagePtr LoadImage(std::string_view path);
// A strip of frames: cells of cellW x cellH read left to right, top to bottom,
// starting at cell `first`, `count` cells. Null when the picture is too small.
ImagePtr LoadAnimImage(std::string_view path, int cellW, int cellH, int first, int count);
// An image from pixels already in memory (masked like a loaded one).
ImagePtr ImageFromPixmap(const Pixmap& pixmap);

// Leaves the picture's fully transparent border out of its texture: less
// memory, and fewer pixels for a software GL to shade. Drawn with alpha or
// light blending it looks the same; solid or shade blending would show
// the border, which is no longer drawn. For single pictures such as tiles.
void TrimImage(Image& image);

int ImageWidth(const Image& image);   // frame width
int ImageHeight(const Image& image);  // frame height
int ImageFrames(const Image& image);
void SetImageHandle(Image& image, float x, float y);
void MidHandleImage(Image& image);
float ImageHandleX(const Image& image);
float ImageHandleY(const Image& image);

}  // namespace plat
