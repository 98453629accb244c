#pragma once
// One-line text entry. A click starts editing with the whole text selected;
// typing replaces the selection; Enter or Escape (or a click elsewhere) ends
// editing with kEventAction. Search boxes are text fields of their own kind.
#include "gui/gadget.h"

namespace gui {

class TextField : public Gadget {
public:
  explicit TextField(std::string name, Kind kind = Kind::kTextField) : Gadget(kind, std::move(name)) {}

  bool TakesMouse() const override { return true; }
  bool TakesKeys() const override { return true; }
  PointerShape Pointer() const override { return PointerShape::kCaret; }
  void Press(Toolkit& ui, int sx, int sy) override;
  void Keys(Toolkit& ui) override;
  void TextChanged() override;

  bool editing() const { return editing_; }
  // Starting selects the whole text; ending clears the selection.
  void SetEditing(bool on);
  // Byte offsets into text; the selection is [selectionStart, caret) in either order.
  size_t caret() const { return caret_; }
  bool HasSelection() const { return anchor_ != caret_; }

  size_t maxLength = 64;

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;

private:
  void Insert(std::string_view typed);
  void EraseSelection();
  size_t CaretFromX(const Toolkit& ui, int localX) const;

  bool editing_ = false;
  size_t caret_ = 0;
  size_t anchor_ = 0;
};

}  // namespace gui
