#pragma once
// Sliders and scroll bars: a value in a range moved in steps of the
// increment by dragging, clicking the track, the wheel or the cursor keys.
// Each change the player makes raises kEventAction with the new value.
// A scroll bar is a slider drawn as a bar, upright when taller than wide.
#include "gui/gadget.h"

namespace gui {

class Slider : public Gadget {
public:
  explicit Slider(std::string name, Kind kind = Kind::kSlider) : Gadget(kind, std::move(name)) {}
  bool TakesMouse() const override { return true; }
  bool TakesKeys() const override { return true; }
  void Press(Toolkit& ui, int sx, int sy) override;
  void Drag(Toolkit& ui, int sx, int sy) override;
  void Wheel(Toolkit& ui, int steps) override;
  void Keys(Toolkit& ui) override;

  bool Vertical() const { return height > width; }
  // The value nearest to v that the player can reach: in range, on a step.
  int Snap(int v) const;

  int minimum = 0;
  int maximum = 10;
  int increment = 1;
  int value = 0;

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;

private:
  int Step() const { return increment > 0 ? increment : 1; }
  int ThumbSize() const;
  void Change(Toolkit& ui, int v);
  int ValueAt(int sx, int sy) const;
};

}  // namespace gui
