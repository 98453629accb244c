/*
 * Thin helpers over the platform's drawing state. They set colour, alpha, blend and rotation in
 * one call, merge a colour string into the current colour, and move text back by its measured size
 * before drawing it.
 */
#include "common/draw.h"

#include "common/colour.h"
#include "platform/font.h"
#include "platform/graphics.h"

void SetDrawState(int r, int g, int b, float alpha, int blend) {
  plat::SetBlend(blend);
  plat::SetAlpha(alpha);
  plat::SetColor(r, g, b);
  plat::SetRotation(0);
}

void SetColourString(std::string_view colour) {
  int r = 0, g = 0, b = 0;
  plat::GetColor(r, g, b);
  ColourToRGB(colour, r, g, b);
  plat::SetColor(r, g, b);
}

namespace {

float AlignmentShift(int alignment, int size, float scale) {
  // Centring halves the size in integers, so a width of 7 shifts by 3 * scale.
  if (alignment == 1) return static_cast<float>(size / 2) * scale;
  if (alignment == 2) return static_cast<float>(size) * scale;
  return 0;
}

}  // namespace

void DrawTextAligned(std::string_view text, float x, float y, int horizontal, int vertical, float scale, float alpha) {
  plat::SetScale(scale, scale);
  plat::SetAlpha(alpha);
  x -= AlignmentShift(horizontal, plat::TextWidth(text), scale);
  y -= AlignmentShift(vertical, plat::TextHeight(text), scale);
  plat::DrawText(text, x, y);
  plat::SetScale(1, 1);
  plat::SetAlpha(1);
}
