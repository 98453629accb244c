/*
 * Edits a UTF-8 text in place, using byte offsets caret_ and anchor_ whose span is the selection.
 * PrevChar, NextChar and CutUtf8 move or cut only at character starts. While not editing, a press
 * only asks the toolkit to make the field active. While editing, a press places the caret and Keys
 * applies typed text and editing keys each frame, with Enter or Escape asking the toolkit to clear
 * the active gadget. TextChanged pulls the offsets back into range after the text is changed from
 * outside. Press and DrawSelf compute the same horizontal shift, so a click lands on the glyph
 * that is drawn.
 */
#include "gui/text_field.h"

#include <algorithm>

#include "platform/input.h"
#include "gui/paint.h"
#include "gui/toolkit.h"
#include "platform/clock.h"

namespace gui {
namespace {
constexpr int kPad = 6;
enum Vk { kBack = 8, kEnter = 13, kCtrl = 17, kEscape = 27, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kDelete = 46, kA = 65 };

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t PrevChar(const std::string& s, size_t i) {
  if (i == 0) return 0;
  // Backs up to the first byte of the previous character. For example, in "aé", stored as a, C3,
  // A9, going back from 3 passes the continuation byte at 2 and stops at 1.
  --i;
  while (i > 0 && Continuation(s[i])) --i;
  return i;
}

size_t NextChar(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && Continuation(s[i])) ++i;
  return i;
}

// Cuts a UTF-8 text to at most n bytes without splitting a character.
std::string_view CutUtf8(std::string_view s, size_t n) {
  if (s.size() <= n) return s;
  while (n > 0 && Continuation(s[n])) --n;
  return s.substr(0, n);
}
}  // namespace

void TextField::SetEditing(bool on) {
  editing_ = on;
  caret_ = text.size();
  // Turning editing on selects the whole text, so typing replaces it; turning it off collapses the
  // caret at the end.
  anchor_ = on ? 0 : caret_;
}

void TextField::TextChanged() {
  caret_ = std::min(caret_, text.size());
  anchor_ = std::min(anchor_, text.size());
  if (!editing_) anchor_ = caret_ = text.size();
}

void TextField::Press(Toolkit& ui, int sx, int) {
  if (!editing_) {
    ui.SetActive(this);
    return;
  }
  auto f = ui.theme().Font(font);
  int caretX = TextWidth(f, std::string_view(text).substr(0, caret_));
  int shift = std::max(0, caretX - (width - 2 * kPad - 2));
  caret_ = anchor_ = CaretFromX(ui, sx - ScreenX() - kPad + shift);
}

size_t TextField::CaretFromX(const Toolkit& ui, int localX) const {
  auto f = ui.theme().Font(font);
  size_t best = 0;
  // Picks the last character boundary whose prefix fits within localX; a click left of the text
  // gives 0.
  for (size_t i = 0; i <= text.size(); i = NextChar(text, i)) {
    if (TextWidth(f, std::string_view(text).substr(0, i)) <= localX) best = i;
    if (i == text.size()) break;
  }
  return best;
}

void TextField::EraseSelection() {
  size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  text.erase(a, b - a);
  caret_ = anchor_ = a;
}

void TextField::Insert(std::string_view typed) {
  std::string clean;
  for (char c : typed) {
    // Control bytes and 127 are dropped; bytes from 128 up are kept, so multi-byte characters
    // pass.
    if (static_cast<unsigned char>(c) >= 32 && c != 127) clean += c;
  }
  if (clean.empty()) return;
  // Erasing first means replacing a selection frees its room. maxLength counts bytes. If nothing
  // fits, the selection is still erased.
  EraseSelection();
  size_t room = maxLength > text.size() ? maxLength - text.size() : 0;
  std::string_view fit = CutUtf8(clean, room);
  text.insert(caret_, fit);
  caret_ += fit.size();
  anchor_ = caret_;
}

void TextField::Keys(Toolkit& ui) {
  if (!editing_) return;
  Insert(plat::TakeTypedText());
  if (plat::KeyHit(kBack)) {
    // With no selection, the neighbouring character is selected, so one erase serves both cases.
    if (!HasSelection()) anchor_ = PrevChar(text, caret_);
    EraseSelection();
  }
  if (plat::KeyHit(kDelete)) {
    if (!HasSelection()) anchor_ = NextChar(text, caret_);
    EraseSelection();
  }
  // With a selection, Left and Right collapse it to its near or far edge instead of moving.
  if (plat::KeyHit(kLeft)) caret_ = anchor_ = HasSelection() ? std::min(anchor_, caret_) : PrevChar(text, caret_);
  if (plat::KeyHit(kRight)) caret_ = anchor_ = HasSelection() ? std::max(anchor_, caret_) : NextChar(text, caret_);
  if (plat::KeyHit(kHome)) caret_ = anchor_ = 0;
  if (plat::KeyHit(kEnd)) caret_ = anchor_ = text.size();
  // Ctrl+A selects everything, with the caret at the end.
  if (plat::KeyHit(kA) && plat::KeyDown(kCtrl)) {
    anchor_ = 0;
    caret_ = text.size();
  }
  // Both keys are read so that neither is left over for the game.
  bool enter = plat::KeyHit(kEnter) > 0;
  bool escape = plat::KeyHit(kEscape) > 0;
  if (enter || escape) ui.SetActive(nullptr);
}

void TextField::DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const {
  const Theme& t = ui.theme();
  auto f = t.Font(font);
  FillRect(sx, sy, width, height, Rgb{4, 6, 16}, alpha * 0.9f);
  FrameRect(sx, sy, width, height, t.accent, alpha * (editing_ ? 1.0f : 0.45f));
  // Scroll a long text so that the caret stays in view.
  int caretX = TextWidth(f, std::string_view(text).substr(0, caret_));
  int shift = std::max(0, caretX - (width - 2 * kPad - 2));
  int tx = sx + kPad - shift, ty = sy + (height - FontHeight(f)) / 2;
  ClipRect clip(sx + 2, sy + 2, width - 4, height - 4);
  // The highlight spans the prefix widths up to each end of the selection.
  if (editing_ && HasSelection()) {
    size_t a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    int x1 = TextWidth(f, std::string_view(text).substr(0, a));
    int x2 = TextWidth(f, std::string_view(text).substr(0, b));
    FillRect(tx + x1, ty, x2 - x1, FontHeight(f), t.accent, alpha * 0.45f);
  }
  Text(f, text, tx, ty, TextColour(ui), alpha);
  // The caret blinks, shown during every other half second of the clock.
  if (editing_ && (plat::Millisecs() / 500) % 2 == 0) {
    FillRect(tx + caretX, ty, 2, FontHeight(f), t.accent, alpha);
  }
}

}  // namespace gui
