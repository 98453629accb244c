/*
 * A gadget tree in which each gadget owns its children through unique_ptr and keeps a raw pointer
 * to its parent. Screen positions, visibility and Root walk up those parent pointers. Drawing
 * walks down, multiplying alpha at each level, and hit testing walks down visiting later children
 * first.
 */
#include "gui/gadget.h"

#include "gui/toolkit.h"

namespace gui {

Gadget::Gadget(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

const Gadget* Gadget::Root() const {
  const Gadget* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

Gadget* Gadget::AddChild(std::unique_ptr<Gadget> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

// All direct children are matched before any deeper gadget, then each child's whole subtree is
// searched in order. The first match wins when names repeat.
Gadget* Gadget::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  for (const auto& child : children_) {
    if (Gadget* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

// A root's position is its placedX, placedY. A child's is its parent's screen position plus its
// own x, y, computed recursively on each call.
int Gadget::ScreenX() const { return parent_ ? parent_->ScreenX() + x : placedX; }
int Gadget::ScreenY() const { return parent_ ? parent_->ScreenY() + y : placedY; }

bool Gadget::Contains(int sx, int sy) const {
  int gx = ScreenX(), gy = ScreenY();
  return sx >= gx && sy >= gy && sx < gx + width && sy < gy + height;
}

bool Gadget::ShownInTree() const {
  for (const Gadget* g = this; g; g = g->parent_) {
    if (!g->visible) return false;
  }
  return true;
}

void Gadget::DrawTree(const Toolkit& ui, float parentAlpha) const {
  if (!visible) return;
  float a = parentAlpha * alpha;
  // A fully transparent gadget skips its whole subtree, since the children's alpha would also be
  // 0.
  if (a <= 0) return;
  DrawSelf(ui, ScreenX(), ScreenY(), a);
  for (const auto& child : children_) child->DrawTree(ui, a);
}

Gadget* Gadget::HitTest(int sx, int sy) {
  if (!visible || !Contains(sx, sy)) return nullptr;
  // Later children are drawn on top, so they are tested first.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (Gadget* hit = (*it)->HitTest(sx, sy)) return hit;
  }
  // A gadget that does not take the mouse lets the point fall through to its parent's caller even
  // when it contains it.
  return TakesMouse() ? this : nullptr;
}

Rgb Gadget::TextColour(const Toolkit& ui) const {
  if (textColour) return *textColour;
  return accent ? ui.theme().accent : ui.theme().text;
}

}  // namespace gui
