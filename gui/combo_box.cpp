/*
 * Draws a combo box and runs its drop-down list. Press asks the toolkit to open the list, and the
 * list methods then share two fields: first_, the top row shown, and highlight_, the row the
 * cursor keys move. Opening, scrolling and key moves all keep first_ within 0..items−VisibleRows.
 * Choose records the selection, queues kEventSelect and closes the list.
 */
#include "gui/combo_box.h"

#include <algorithm>

#include "platform/input.h"
#include "gui/paint.h"
#include "gui/toolkit.h"

namespace gui {
namespace {
// Key codes as passed to plat::KeyHit.
enum Vk { kEnter = 13, kEscape = 27, kUp = 38, kDown = 40 };
}

void ComboBox::Press(Toolkit& ui, int, int) { ui.OpenList(this); }

int ComboBox::RowHeight(const Toolkit& ui) const { return FontHeight(ui.theme().Font(font)) + 8; }

int ComboBox::VisibleRows() const {
  // Always at least one row, so the list height and the clamps on first_ stay valid for an empty
  // list.
  return std::max(1, std::min(listRows, static_cast<int>(items.size())));
}

void ComboBox::ResetList() {
  highlight_ = selected;
  // Centres the selection where possible. With 20 items, 8 rows and selected 15, first_ becomes
  // clamp(11, 0, 12) = 11. With selected −1 it clamps to 0.
  first_ = std::clamp(selected - VisibleRows() / 2, 0, std::max(0, static_cast<int>(items.size()) - VisibleRows()));
}

void ComboBox::ListRect(const Toolkit& ui, int& x, int& y, int& w, int& h) const {
  x = ScreenX();
  w = width;
  h = VisibleRows() * RowHeight(ui) + 4;
  y = ScreenY() + height;
  // Opens upward when the list would leave the bottom of the screen.
  if (y + h > ui.height() && ScreenY() - h >= 0) y = ScreenY() - h;
}

int ComboBox::ItemAt(const Toolkit& ui, int sx, int sy) const {
  int x, y, w, h;
  ListRect(ui, x, y, w, h);
  // The 2-pixel border at the top and bottom belongs to no row.
  if (sx < x || sx >= x + w || sy < y + 2 || sy >= y + h - 2) return -1;
  // With rows 24 high, a point 50 pixels below y + 2 gives first_ + 2.
  int index = first_ + (sy - y - 2) / RowHeight(ui);
  return index < static_cast<int>(items.size()) ? index : -1;
}

void ComboBox::Choose(Toolkit& ui, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  selected = index;
  ui.Queue(kEventSelect, this, index);
  ui.CloseList();
}

void ComboBox::ListWheel(int steps) {
  int maxFirst = std::max(0, static_cast<int>(items.size()) - VisibleRows());
  first_ = std::clamp(first_ - steps, 0, maxFirst);
}

void ComboBox::ListKeys(Toolkit& ui) {
  int n = static_cast<int>(items.size());
  // KeyHit counts presses, so Down minus Up is the net move, which can exceed one row in a single
  // update.
  int move = plat::KeyHit(kDown) - plat::KeyHit(kUp);
  if (move != 0 && n > 0) {
    highlight_ = std::clamp(highlight_ + move, 0, n - 1);
    if (highlight_ < first_) first_ = highlight_;
    // Scrolls just enough to keep the highlighted row on screen.
    if (highlight_ >= first_ + VisibleRows()) first_ = highlight_ - VisibleRows() + 1;
  }
  bool enter = plat::KeyHit(kEnter) > 0;
  bool escape = plat::KeyHit(kEscape) > 0;
  // highlight_ stays −1 when nothing was selected and no key moved, so Enter then only closes the
  // list.
  if (enter && highlight_ >= 0) {
    Choose(ui, highlight_);
  } else if (enter || escape) {
    ui.CloseList();
  }
}

void ComboBox::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  bool hot = ui.hot() == this || ui.openList() == this;
  FillRect(sx, sy, width, height, hot ? Shade(t.button, 0.15f) : t.button, alpha);
  FrameRect(sx, sy, width, height, t.accent, alpha * (hot ? 0.9f : 0.45f));
  // The drop arrow, drawn as shrinking spans.
  int ax = sx + width - 20, ay = sy + height / 2 - 3;
  for (int i = 0; i < 6; ++i) FillRect(ax + i, ay + i, 12 - 2 * i, 1, t.accent, alpha);
  auto f = t.Font(font);
  if (selected >= 0 && selected < static_cast<int>(items.size())) {
    // The clip keeps long item text clear of the drop arrow at the right.
    ClipRect clip(sx + 2, sy, width - 28, height);
    Text(f, items[selected], sx + 8, sy + (height - FontHeight(f)) / 2, TextColour(ui), alpha);
  }
}

void ComboBox::DrawList(const Toolkit& ui) const {
  const Theme& t = ui.theme();
  int x, y, w, h;
  ListRect(ui, x, y, w, h);
  FillRect(x, y, w, h, Shade(t.panel, -0.3f), 0.97f);
  FrameRect(x, y, w, h, t.accent, 1);
  auto f = t.Font(font);
  int rh = RowHeight(ui);
  int last = std::min(static_cast<int>(items.size()), first_ + VisibleRows());
  ClipRect clip(x, y, w, h);
  for (int i = first_; i < last; ++i) {
    int ry = y + 2 + (i - first_) * rh;
    // The keyboard row and the row under the mouse are both highlighted.
    if (i == highlight_ || i == ItemAt(ui, ui.mouseX(), ui.mouseY())) FillRect(x + 2, ry, w - 4, rh, t.accent, 0.35f);
    Text(f, items[i], x + 8, ry + 4, i == selected ? t.accent : t.text, 1);
  }
}

}  // namespace gui
