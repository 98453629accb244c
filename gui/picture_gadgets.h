#pragma once
// Gadgets that only show something: a picture, a progress bar, a date.
#include "gui/gadget.h"
#include "platform/image.h"

namespace gui {

class ImageGadget : public Gadget {
public:
  explicit ImageGadget(std::string name) : Gadget(Kind::kImage, std::move(name)) {}
  plat::ImagePtr image;

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
};

class ProgressBar : public Gadget {
public:
  explicit ProgressBar(std::string name) : Gadget(Kind::kProgressBar, std::move(name)) {}
  float fraction = 0;  // 0..1

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
};

// Shows its text (a date the skin or program writes) in a field's frame.
class DateGadget : public Gadget {
public:
  explicit DateGadget(std::string name) : Gadget(Kind::kDate, std::move(name)) {}

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
};

}  // namespace gui
