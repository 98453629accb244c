#pragma once
// The toolkit's state: the loaded skin (panels and screens), the colour
// scheme, the open pop-ups, which gadget holds the mouse and the keys, and
// the event queue. gui.cpp offers it through the functions of gui/gui.h.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/gadget.h"
#include "gui/gui.h"
#include "gui/pointer.h"
#include "gui/theme.h"

namespace gui {

class ComboBox;

class Toolkit {
public:
  // Replaces the whole skin; panels in load order, screens as lists of panel names.
  void SetSkin(std::string folder, std::vector<std::unique_ptr<Gadget>> panels,
               std::map<std::string, std::vector<std::string>, std::less<>> screens);
  const std::string& skinFolder() const { return skinFolder_; }

  Theme& theme() { return theme_; }
  const Theme& theme() const { return theme_; }
  PointerImages& pointers() { return pointers_; }

  void SetResolution(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Places a panel for the resolution by its anchors.
  void Place(Gadget& panel) const;

  Gadget* Panel(std::string_view name) const;
  Gadget* Find(std::string_view path) const;

  bool SwitchScreen(std::string_view name);
  const std::string& screen() const { return screen_; }

  void OpenPopup(Gadget* panel);
  void ClosePopup(Gadget* panel);
  bool PopupOpen(const Gadget* panel) const;

  void Queue(int kind, Gadget* source, int data = 0);
  bool Poll(Event& event);
  void Flush() { events_.clear(); }

  // The text field being typed into; setting another ends the old one's editing.
  void SetActive(Gadget* field);
  Gadget* active() const { return active_; }
  // The gadget under the mouse, and the one the held button went down on.
  Gadget* hot() const { return hot_; }
  Gadget* pressed() const { return pressed_; }
  int mouseX() const { return mouseX_; }
  int mouseY() const { return mouseY_; }

  // The combo box whose list is open, drawn above everything.
  void OpenList(ComboBox* combo);
  void CloseList();
  ComboBox* openList() const { return openList_; }

  void Update();
  void Draw() const;

  // Forgets a gadget held for input (hidden or replaced).
  void Forget(const Gadget* gadget);

private:
  // The panels that take the mouse now: the top pop-up alone, else the
  // screen's panels (last drawn first).
  std::vector<Gadget*> InputPanels() const;
  bool Reachable(const Gadget* g) const;
  Gadget* HitTest(int sx, int sy) const;
  void UpdateMouse();
  void UpdateKeys();
  void EndEditing(Gadget* field);

  std::string skinFolder_;
  std::vector<std::unique_ptr<Gadget>> panels_;
  std::map<std::string, Gadget*, std::less<>> panelsByName_;
  std::map<std::string, std::vector<Gadget*>, std::less<>> screens_;
  std::string screen_;
  std::vector<Gadget*> popups_;
  std::deque<Event> events_;
  Theme theme_;
  PointerImages pointers_;
  int width_ = 800;
  int height_ = 600;

  int mouseX_ = 0;
  int mouseY_ = 0;
  bool mouseWasDown_ = false;
  Gadget* hot_ = nullptr;
  Gadget* pressed_ = nullptr;
  bool pressedInList_ = false;
  Gadget* focus_ = nullptr;
  Gadget* active_ = nullptr;
  ComboBox* openList_ = nullptr;
};

// The one toolkit of the program.
Toolkit& TheToolkit();

}  // namespace gui
