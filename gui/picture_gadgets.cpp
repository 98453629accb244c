/*
 * Draws the display-only gadgets: a stretched picture, a bar filled by its fraction, and a framed
 * line of text.
 */
#include "gui/picture_gadgets.h"

#include <algorithm>

#include "gui/paint.h"
#include "gui/toolkit.h"

namespace gui {

void ImageGadget::DrawSelf(const Toolkit&, int sx, int sy, float alpha) const {
  if (image) Picture(*image, sx, sy, width, height, alpha);
}

void ProgressBar::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  FillRect(sx, sy, width, height, Rgb{4, 6, 16}, alpha * 0.9f);
  // The fill sits inside a 2-px margin: width 104 and fraction 0.5 give 50 px. A fraction outside
  // 0..1 is drawn at the nearer end but stored unchanged.
  int filled = static_cast<int>(std::clamp(fraction, 0.0f, 1.0f) * (width - 4));
  FillRect(sx + 2, sy + 2, filled, height - 4, t.accent, alpha * 0.9f);
  FrameRect(sx, sy, width, height, t.accent, alpha * 0.6f);
}

void DateGadget::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  auto f = t.Font(font);
  FillRect(sx, sy, width, height, Rgb{4, 6, 16}, alpha * 0.9f);
  FrameRect(sx, sy, width, height, t.accent, alpha * 0.45f);
  Text(f, text, sx + 6, sy + (height - FontHeight(f)) / 2, TextColour(ui), alpha);
}

}  // namespace gui
