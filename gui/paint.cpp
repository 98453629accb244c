/*
 * Thin helpers over the platform's 2D calls. Each one sets colour and alpha itself before drawing.
 * DrawStateGuard brackets a GUI pass: it saves the game's state and forces alpha blending, no
 * rotation and unit scale. ClipRect narrows the viewport while it exists.
 */
#include "gui/paint.h"

#include "platform/graphics.h"

namespace gui {

DrawStateGuard::DrawStateGuard() {
  plat::GetColor(r_, g_, b_);
  alpha_ = plat::GetAlpha();
  blend_ = plat::GetBlend();
  rotation_ = plat::GetRotation();
  plat::GetScale(sx_, sy_);
  font_ = plat::GetFont();
  plat::SetBlend(plat::kAlphaBlend);
  plat::SetRotation(0);
  plat::SetScale(1, 1);
}

DrawStateGuard::~DrawStateGuard() {
  plat::SetColor(r_, g_, b_);
  plat::SetAlpha(alpha_);
  plat::SetBlend(blend_);
  plat::SetRotation(rotation_);
  plat::SetScale(sx_, sy_);
  plat::SetFont(font_);
}

namespace {
// Every helper calls this first, so an earlier draw's colour or alpha never carries into the next
// one.
void Pen(Rgb colour, float alpha) {
  plat::SetColor(colour.r, colour.g, colour.b);
  plat::SetAlpha(alpha);
}
}  // namespace

void FillRect(float x, float y, float w, float h, Rgb colour, float alpha) {
  if (w <= 0 || h <= 0 || alpha <= 0) return;
  Pen(colour, alpha);
  plat::DrawRect(x, y, w, h);
}

void FrameRect(float x, float y, float w, float h, Rgb colour, float alpha, int thickness) {
  if (w <= 0 || h <= 0 || alpha <= 0) return;
  float t = static_cast<float>(thickness);
  Pen(colour, alpha);
  plat::DrawRect(x, y, w, t);
  plat::DrawRect(x, y + h - t, w, t);
  // The side strips sit between the top and bottom strips, so no corner is drawn twice. With w 10,
  // h 6 and thickness 1, each side is 4 px tall.
  plat::DrawRect(x, y + t, t, h - 2 * t);
  plat::DrawRect(x + w - t, y + t, t, h - 2 * t);
}

void Line(float x1, float y1, float x2, float y2, Rgb colour, float alpha) {
  Pen(colour, alpha);
  plat::DrawLine(x1, y1, x2, y2);
}

void Picture(const plat::Image& image, float x, float y, float w, float h, float alpha) {
  Pen(Rgb{255, 255, 255}, alpha);
  // The GUI places pictures by their top-left corner whatever handle the
  // game gave them (the padlock's is moved for the tables).
  float hx = plat::ImageHandleX(image), hy = plat::ImageHandleY(image);
  // This is the ratio of drawn size to picture size, applied to the handle offset. A picture of
  // zero size uses 1.
  float sx = plat::ImageWidth(image) > 0 ? w / plat::ImageWidth(image) : 1;
  float sy = plat::ImageHeight(image) > 0 ? h / plat::ImageHeight(image) : 1;
  plat::DrawImageRect(image, x + hx * sx, y + hy * sy, w, h);
}

void Text(const plat::FontPtr& font, std::string_view text, float x, float y, Rgb colour, float alpha) {
  if (!font || text.empty() || alpha <= 0) return;
  plat::SetFont(font);
  Pen(colour, alpha);
  plat::DrawText(text, x, y);
}

int TextWidth(const plat::FontPtr& font, std::string_view text) {
  // Without a font, each byte counts as 8 px, so layout still gets widths.
  return font ? plat::FontTextWidth(*font, text) : static_cast<int>(text.size()) * 8;
}

int FontHeight(const plat::FontPtr& font) { return font ? plat::FontHeight(*font) : 14; }

// Negative sizes become 0. The destructor resets the viewport to the whole graphics area.
ClipRect::ClipRect(int x, int y, int w, int h) { plat::SetViewport(x, y, w < 0 ? 0 : w, h < 0 ? 0 : h); }

ClipRect::~ClipRect() { plat::SetViewport(0, 0, plat::GraphicsWidth(), plat::GraphicsHeight()); }

}  // namespace gui
