#pragma once
// A box with a caption that toggles when clicked (kEventAction with the new
// state as data).
#include "gui/gadget.h"

namespace gui {

class Checkbox : public Gadget {
public:
  explicit Checkbox(std::string name) : Gadget(Kind::kCheckbox, std::move(name)) {}
  bool TakesMouse() const override { return true; }
  void Release(Toolkit& ui, int sx, int sy, bool inside) override;

  bool checked = false;

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
};

}  // namespace gui
