#pragma once
// The base of every gadget: a named rectangle in its parent, drawn and fed
// with the mouse and keys by the toolkit. Containers (panels, groups) own
// their children.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/colour.h"
#include "gui/gui.h"

namespace gui {

class Toolkit;

enum class PointerShape { kNormal, kOver, kDown, kCaret };

class Gadget {
public:
  Gadget(Kind kind, std::string name);
  virtual ~Gadget() = default;
  Gadget(const Gadget&) = delete;
  Gadget& operator=(const Gadget&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Gadget* parent() const { return parent_; }
  // The panel this gadget sits on (itself for a panel).
  const Gadget* Root() const;

  Gadget* AddChild(std::unique_ptr<Gadget> child);
  const std::vector<std::unique_ptr<Gadget>>& children() const { return children_; }
  // A descendant by name (groups are searched through).
  Gadget* FindChild(std::string_view name) const;

  // Where a panel sits on the screen, set by its layout; other gadgets sit
  // at (x, y) in their parent.
  int ScreenX() const;
  int ScreenY() const;
  bool Contains(int sx, int sy) const;
  // Shown and every parent shown.
  bool ShownInTree() const;

  // Draws this gadget and its children at its screen position.
  void DrawTree(const Toolkit& ui, float parentAlpha) const;
  // The deepest shown gadget under a screen point that takes the mouse.
  Gadget* HitTest(int sx, int sy);

  // What the gadget does with input; positions are on the screen.
  virtual bool TakesMouse() const { return false; }
  virtual bool TakesKeys() const { return false; }
  virtual PointerShape Pointer() const { return PointerShape::kOver; }
  virtual void Press(Toolkit&, int /*sx*/, int /*sy*/) {}
  virtual void Drag(Toolkit&, int /*sx*/, int /*sy*/) {}
  virtual void Release(Toolkit&, int /*sx*/, int /*sy*/, bool /*inside*/) {}
  virtual void Wheel(Toolkit&, int /*steps*/) {}
  virtual void Keys(Toolkit&) {}
  virtual void TextChanged() {}

  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  float alpha = 1;
  std::string text;
  std::string font = "Default";
  // Text colour of this gadget instead of the scheme's.
  std::optional<Rgb> textColour;
  // Draws the text in the scheme's accent colour.
  bool accent = false;
  // Screen position of a panel, kept by the toolkit's layout.
  int placedX = 0;
  int placedY = 0;

protected:
  virtual void DrawSelf(const Toolkit& ui, int sx, int sy, float alpha) const = 0;
  Rgb TextColour(const Toolkit& ui) const;

private:
  Kind kind_;
  std::string name_;
  Gadget* parent_ = nullptr;
  std::vector<std::unique_ptr<Gadget>> children_;
};

}  // namespace gui
