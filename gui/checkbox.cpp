/*
 * A checkbox that flips its state on a release inside it and queues kEventAction with data 1 for
 * checked or 0 for unchecked. It draws a square of at most 20 pixels, centred vertically, with the
 * caption 10 pixels to its right.
 */
#include "gui/checkbox.h"

#include <algorithm>

#include "gui/paint.h"
#include "gui/toolkit.h"

namespace gui {

void Checkbox::Release(Toolkit& ui, int, int, bool inside) {
  if (!inside) return;
  checked = !checked;
  ui.Queue(kEventAction, this, checked ? 1 : 0);
}

void Checkbox::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  int box = std::min(height, 20);
  int by = sy + (height - box) / 2;
  bool hot = ui.hot() == this;
  FillRect(sx, by, box, box, Rgb{4, 6, 16}, alpha * 0.9f);
  FrameRect(sx, by, box, box, t.accent, alpha * (hot ? 1.0f : 0.6f), 2);
  if (checked) FillRect(sx + 5, by + 5, box - 10, box - 10, t.accent, alpha);
  auto f = t.Font(font);
  Text(f, text, sx + box + 10, sy + (height - FontHeight(f)) / 2, TextColour(ui), alpha);
}

}  // namespace gui
