#pragma once
// Containers: panels (placed on the screen by anchors) and groups (a framed,
// titled box inside a panel).
#include "gui/gadget.h"

namespace gui {

enum class Anchor { kStart, kCentre, kEnd };

class Panel : public Gadget {
public:
  explicit Panel(std::string name) : Gadget(Kind::kPanel, std::move(name)) {}
  // x and y count from the anchored side of the screen.
  Anchor horizontal = Anchor::kStart;
  Anchor vertical = Anchor::kStart;
  // kNone for panels that only hold gadgets (a title, the exit button);
  // kSolid ignores the scheme's panel opacity; kDim darkens what lies behind.
  enum class Background { kNone, kScheme, kSolid, kDim };
  Background background = Background::kScheme;

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
};

class Group : public Gadget {
public:
  explicit Group(std::string name) : Gadget(Kind::kGroup, std::move(name)) {}

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
};

// A drawing area the game may paint on; the toolkit draws its frame.
class Canvas : public Gadget {
public:
  explicit Canvas(std::string name) : Gadget(Kind::kCanvas, std::move(name)) {}

protected:
  void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const override;
};

}  // namespace gui
