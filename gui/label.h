#pragma once
// Text on a panel; long texts wrap at the label's width when asked to.
#include <string>
#include <string_view>
#include <vector>

#include "gui/gadget.h"
#include "platform/font.h"

namespace gui {

enum class Align { kLeft, kCentre, kRight };

class Label : public Gadget {
public:
  explicit Label(std::string name) : Gadget(Kind::kLabel, std::move(name)) {}
  Align align = Align::kLeft;
  bool wrap = false;

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
};

// Splits a text into lines no wider than width (words longer than a line
// stay whole); "\n" also breaks.
std::vector<std::string> WrapText(const plat::FontPtr& font, std::string_view text, int width);

}  // namespace gui
