/*
 * Shows rows of cells under column headings, with a scroll position kept in first_, the index of
 * the top visible row. Header height, row height and visible row count are recomputed on each call
 * from the theme font, rowHeight and the gadget's height. All scrolling passes through ScrollTo,
 * which clamps first_. Choices the player makes go through SelectByUser, which selects, scrolls
 * the row into view and queues kEventSelect, whereas Select and Clear raise no event. DrawSelf
 * paints the heading, the rows from first_ and, when rows overflow, a scroll bar, using DrawCell
 * for both headings and cells.
 */
#include "gui/table.h"

#include <algorithm>

#include "platform/input.h"
#include "gui/paint.h"
#include "gui/toolkit.h"

namespace gui {
namespace {
constexpr int kBar = 12;
constexpr int kPad = 6;
enum Vk { kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kUp = 38, kDown = 40 };

// A text cut to the room, ending in "..." when cut, so it never runs into
// the next column.
std::string Fit(const plat::FontPtr& font, const std::string& text, int room) {
  // Whole UTF-8 characters are dropped from the end until the text plus "..." fits.
  if (TextWidth(font, text) <= room) return text;
  std::string cut = text;
  while (!cut.empty()) {
    // One whole character: its continuation bytes, then its first byte.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
    if (TextWidth(font, cut + "...") <= room) return cut + "...";
  }
  // Reached when even "..." alone is wider than the room, so the cell shows nothing.
  return {};
}
}  // namespace

int Table::HeaderHeight(const Toolkit& ui) const { return FontHeight(ui.theme().Font(font)) + 10; }

int Table::RowHeight(const Toolkit& ui) const {
  return rowHeight > 0 ? rowHeight : FontHeight(ui.theme().Font(font)) + 10;
}

int Table::VisibleRows(const Toolkit& ui) const {
  // This is at least 1 even when the body is shorter than a row. For example, height 250, header
  // 30 and row 30 give 220/30 = 7.
  return std::max(1, (height - HeaderHeight(ui)) / RowHeight(ui));
}

bool Table::Overflows(const Toolkit& ui) const { return static_cast<int>(rows.size()) > VisibleRows(ui); }

void Table::ScrollTo(const Toolkit& ui, int first) {
  // Keeps the last page full. For example, 20 rows with 7 visible allow first_ from 0 to 13.
  int maxFirst = std::max(0, static_cast<int>(rows.size()) - VisibleRows(ui));
  first_ = std::clamp(first, 0, maxFirst);
}

void Table::AddRow(const std::vector<std::string>& texts) {
  // The row is as wide as the larger of the column count and the text count, so extra texts are
  // stored although drawing stops at the last column.
  std::vector<TableCell> row(std::max(columns.size(), texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) row[i].text = texts[i];
  rows.push_back(std::move(row));
}

void Table::Clear() {
  rows.clear();
  selected = -1;
  first_ = 0;
}

TableCell* Table::Cell(int row, int column) {
  // Rows shorter than the column count grow on demand up to it; past both, null.
  if (row < 0 || column < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  auto& cells = rows[row];
  if (column >= static_cast<int>(cells.size())) {
    if (column >= static_cast<int>(std::max(columns.size(), cells.size()))) return nullptr;
    cells.resize(column + 1);
  }
  return &cells[column];
}

const TableCell* Table::Cell(int row, int column) const {
  // Never grows a row; cells not yet stored give null.
  if (row < 0 || column < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  const auto& cells = rows[row];
  return column < static_cast<int>(cells.size()) ? &cells[column] : nullptr;
}

void Table::Select(const Toolkit& ui, int row) {
  // Out-of-range rows are ignored rather than clamped; -1 clears without scrolling.
  if (row < -1 || row >= static_cast<int>(rows.size())) return;
  selected = row;
  if (row < 0) return;
  // Scrolls the least needed. For example, with 7 visible, first_ 0 and row 10, first_ becomes 4,
  // showing rows 4 to 10.
  if (row < first_) ScrollTo(ui, row);
  if (row >= first_ + VisibleRows(ui)) ScrollTo(ui, row - VisibleRows(ui) + 1);
}

void Table::SelectByUser(Toolkit& ui, int row) {
  if (rows.empty()) return;
  // The event is queued even when the row was already selected, as a second click on it does.
  row = std::clamp(row, 0, static_cast<int>(rows.size()) - 1);
  Select(ui, row);
  ui.Queue(kEventSelect, this, row);
}

void Table::ScrollFromBar(const Toolkit& ui, int sy) {
  int top = ScreenY() + HeaderHeight(ui), length = height - HeaderHeight(ui);
  int maxFirst = static_cast<int>(rows.size()) - VisibleRows(ui);
  if (length <= 0 || maxFirst <= 0) return;
  // The bar holds maxFirst+1 positions. For example, length 220, 20 rows and 7 visible give 14
  // positions, and a point halfway gives first_ 7. Points above the bar give negatives that
  // ScrollTo clamps to 0.
  ScrollTo(ui, static_cast<int>(static_cast<double>(sy - top) / length * (maxFirst + 1)));
}

void Table::Press(Toolkit& ui, int sx, int sy) {
  int lx = sx - ScreenX(), ly = sy - ScreenY();
  // Set on every press, so Drag only scrolls when the press began on the bar.
  draggingBar_ = Overflows(ui) && lx >= width - kBar && ly >= HeaderHeight(ui);
  if (draggingBar_) {
    ScrollFromBar(ui, sy);
    return;
  }
  if (ly < HeaderHeight(ui)) return;
  int row = first_ + (ly - HeaderHeight(ui)) / RowHeight(ui);
  // A click below the last row chooses nothing.
  if (row < static_cast<int>(rows.size())) SelectByUser(ui, row);
}

void Table::Drag(Toolkit& ui, int, int sy) {
  if (draggingBar_) ScrollFromBar(ui, sy);
}

// Three rows per wheel step; positive steps scroll toward the top.
void Table::Wheel(Toolkit& ui, int steps) { ScrollTo(ui, first_ - steps * 3); }

void Table::Keys(Toolkit& ui) {
  int page = VisibleRows(ui);
  int move = plat::KeyHit(kDown) - plat::KeyHit(kUp) + (plat::KeyHit(kPageDown) - plat::KeyHit(kPageUp)) * page;
  int n = static_cast<int>(rows.size());
  // Home and End override arrows and paging hit in the same frame.
  if (plat::KeyHit(kHome)) {
    SelectByUser(ui, 0);
  } else if (plat::KeyHit(kEnd)) {
    SelectByUser(ui, n - 1);
  } else if (move != 0) {
    // With nothing selected, Down starts before row 0 and Up starts past the last row. For
    // example, with 20 rows, Down picks 0 and Up picks 19. An empty table yields target 0, which
    // SelectByUser ignores.
    int target = std::clamp((selected < 0 ? (move > 0 ? -1 : n) : selected) + move, 0, std::max(0, n - 1));
    if (target != selected) SelectByUser(ui, target);
  }
}

void Table::DrawCell(const Toolkit& ui, const TableColumn& column, const TableCell& cell, int x, int y, int h, bool chosen, float alpha) const {
  auto f = ui.theme().Font(font);
  int picW = 0, picH = 0;
  if (cell.image) {
    int iw = plat::ImageWidth(*cell.image), ih = plat::ImageHeight(*cell.image);
    picW = column.imageWidth > 0 ? column.imageWidth : iw;
    // The height follows the chosen width, keeping the image's shape. For example, a 64×32 picture
    // at imageWidth 32 becomes 32×16.
    picH = iw > 0 ? ih * picW / iw : ih;
    // Pictures taller than the row shrink to fit, keeping their shape.
    if (picH > h - 4 && ih > 0) {
      picH = h - 4;
      picW = iw * picH / ih;
    }
  }
  int gap = picW > 0 && !cell.text.empty() ? kPad : 0;
  // Room for text is the column less the picture, the gap and padding on both sides.
  std::string shown = Fit(f, cell.text, column.width - picW - gap - 2 * kPad);
  int textW = TextWidth(f, shown);
  int content = picW + gap + textW;
  // Centred content straddles the centre line; otherwise it starts kPad from the left.
  int cx = column.centre > 0 ? x + column.centre - content / 2 : x + kPad;
  if (cell.image && picW > 0) Picture(*cell.image, cx, y + (h - picH) / 2, picW, picH, alpha);
  Rgb colour = chosen ? Shade(ui.theme().text, 0.5f) : TextColour(ui);
  Text(f, shown, cx + picW + gap, y + (h - FontHeight(f)) / 2, colour, alpha);
}

void Table::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  int hh = HeaderHeight(ui), rh = RowHeight(ui);
  bool bar = Overflows(ui);
  // Rows stop short of the scroll bar when it is shown.
  int inner = width - (bar ? kBar : 0);
  FillRect(sx, sy, width, height, Rgb{4, 6, 16}, alpha * 0.75f);
  FillRect(sx, sy, width, hh, t.button, alpha);
  FillRect(sx, sy + hh - 2, width, 2, t.accent, alpha * 0.8f);
  ClipRect clip(sx, sy, width, height);
  int cx = sx;
  for (const TableColumn& c : columns) {
    TableCell heading{c.title, nullptr};
    // Headings reuse DrawCell without a picture width, two pixels shorter to leave the accent line
    // below.
    DrawCell(ui, TableColumn{c.title, c.width, c.centre, 0}, heading, cx, sy, hh - 2, false, alpha);
    cx += c.width;
  }
  int visible = VisibleRows(ui);
  // One extra row is drawn so a partly visible last row shows, cut by the clip.
  int last = std::min(static_cast<int>(rows.size()), first_ + visible + 1);
  for (int r = first_; r < last; ++r) {
    int ry = sy + hh + (r - first_) * rh;
    bool chosen = r == selected;
    if (chosen) {
      FillRect(sx + 1, ry, inner - 2, rh, t.accent, alpha * 0.35f);
      FrameRect(sx + 1, ry, inner - 2, rh, t.accent, alpha * 0.9f);
    } else if (r % 2 == 1) {
      FillRect(sx + 1, ry, inner - 2, rh, t.panel, alpha * 0.6f);
    }
    int colX = sx;
    for (size_t c = 0; c < columns.size() && c < rows[r].size(); ++c) {
      DrawCell(ui, columns[c], rows[r][c], colX, ry, rh, chosen, alpha);
      colX += columns[c].width;
    }
  }
  if (bar) {
    int top = sy + hh, length = height - hh;
    int n = static_cast<int>(rows.size());
    // Only reached when rows outnumber visible rows, so n is never zero. The thumb is proportional
    // but at least 16 pixels; for example, length 220, 20 rows and 7 visible give 77.
    int thumb = std::max(16, length * visible / n);
    int maxFirst = n - visible;
    int at = maxFirst > 0 ? (length - thumb) * first_ / maxFirst : 0;
    FillRect(sx + width - kBar, top, kBar, length, Rgb{0, 0, 0}, alpha * 0.6f);
    FillRect(sx + width - kBar + 2, top + at, kBar - 4, thumb, t.accent, alpha * 0.8f);
  }
  FrameRect(sx, sy, width, height, t.accent, alpha * 0.5f);
}

}  // namespace gui
