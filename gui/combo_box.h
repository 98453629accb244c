#pragma once
// A choice from a list. A click opens the list above everything
// (kEventPopupOpened); choosing an item raises kEventSelect with its index,
// then the list closes (kEventPopupClosed), as does a click elsewhere or
// Escape. While the list is open the cursor keys move, Enter chooses.
#include <string>
#include <vector>

#include "gui/gadget.h"

namespace gui {

class ComboBox : public Gadget {
public:
  explicit ComboBox(std::string name) : Gadget(Kind::kComboBox, std::move(name)) {}
  bool TakesMouse() const override { return true; }
  void Press(Toolkit& ui, int sx, int sy) override;

  std::vector<std::string> items;
  int selected = -1;
  // Items shown at once in the open list.
  int listRows = 8;

  // The open list: its rectangle on the screen, the item at a point (-1
  // none), and input while it is open.
  void ListRect(const Toolkit& ui, int& x, int& y, int& w, int& h) const;
  int ItemAt(const Toolkit& ui, int sx, int sy) const;
  void Choose(Toolkit& ui, int index);
  void ListWheel(int steps);
  void ListKeys(Toolkit& ui);
  void DrawList(const Toolkit& ui) const;
  // Called when the list opens: starts at the chosen item.
  void ResetList();

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;

private:
  int RowHeight(const Toolkit& ui) const;
  int VisibleRows() const;
  int first_ = 0;
  int highlight_ = -1;
};

}  // namespace gui
