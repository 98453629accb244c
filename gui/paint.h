#pragma once
// Drawing helpers shared by the gadgets, on the platform's 2D layer.
#include <string_view>

#include "gui/colour.h"
#include "platform/font.h"
#include "platform/image.h"

namespace gui {

// Saves the game's drawing state and restores it when the GUI is done, so a
// refresh in the middle of a frame leaves the pen as it found it.
class DrawStateGuard {
public:
  DrawStateGuard();
  ~DrawStateGuard();
  DrawStateGuard(const DrawStateGuard&) = delete;
  DrawStateGuard& operator=(const DrawStateGuard&) = delete;

private:
  int r_ = 255, g_ = 255, b_ = 255;
  float alpha_ = 1;
  int blend_ = 0;
  float rotation_ = 0;
  float sx_ = 1, sy_ = 1;
  plat::FontPtr font_;
};

void FillRect(float x, float y, float w, float h, Rgb colour, float alpha);
// A border of the given thickness inside the rectangle.
void FrameRect(float x, float y, float w, float h, Rgb colour, float alpha, int thickness = 1);
void Line(float x1, float y1, float x2, float y2, Rgb colour, float alpha);
void Picture(const plat::Image& image, float x, float y, float w, float h, float alpha);

// Text with its top-left corner at (x, y); nothing without a font.
void Text(const plat::FontPtr& font, std::string_view text, float x, float y, Rgb colour, float alpha);
int TextWidth(const plat::FontPtr& font, std::string_view text);
int FontHeight(const plat::FontPtr& font);

// Limits drawing to a screen rectangle until the object goes.
class ClipRect {
public:
  ClipRect(int x, int y, int w, int h);
  ~ClipRect();
  ClipRect(const ClipRect&) = delete;
  ClipRect& operator=(const ClipRect&) = delete;
};

}  // namespace gui
