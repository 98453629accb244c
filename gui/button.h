#pragma once
// Push buttons: kEventAction when pressed, kEventSelect when released over
// the button. An image button shows a picture instead of a caption.
#include "gui/gadget.h"
#include "platform/image.h"

namespace gui {

class Button : public Gadget {
public:
  explicit Button(std::string name, Kind kind = Kind::kButton) : Gadget(kind, std::move(name)) {}
  bool TakesMouse() const override { return true; }
  void Press(Toolkit& ui, int sx, int sy) override;
  void Release(Toolkit& ui, int sx, int sy, bool inside) override;

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
  bool Down(const Toolkit& ui) const;
  bool Hot(const Toolkit& ui) const;
};

class ImageButton : public Button {
public:
  explicit ImageButton(std::string name) : Button(std::move(name), Kind::kImageButton) {}
  plat::ImagePtr image;

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
};

}  // namespace gui
