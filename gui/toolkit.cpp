/*
 * Holds the GUI's state: the skin's owned panels, screens as lists of panel pointers, the pop-up
 * stack and the event queue. Update runs once a frame, reading the mouse and then the keys. The
 * mouse goes to the open combo list if there is one, else to the top pop-up, else to the screen's
 * panels, last drawn first. The hot, pressed, focused and active gadgets are raw pointers into the
 * panels, so SetSkin clears them and Forget drops any that lie inside a gadget going away. Draw
 * paints the screen, then the pop-ups, then the open list, then the pointer.
 */
#include "gui/toolkit.h"

#include <algorithm>

#include "gui/combo_box.h"
#include "gui/log.h"
#include "gui/paint.h"
#include "gui/panel.h"
#include "gui/text_field.h"
#include "platform/input.h"

namespace gui {

Toolkit& TheToolkit() {
  static Toolkit toolkit;
  return toolkit;
}

void Toolkit::SetSkin(std::string folder, std::vector<std::unique_ptr<Gadget>> panels,
                      std::map<std::string, std::vector<std::string>, std::less<>> screens) {
  // Every held pointer points into the old panels, which the move below destroys, so all are
  // cleared before the swap.
  hot_ = pressed_ = focus_ = active_ = nullptr;
  openList_ = nullptr;
  pressedInList_ = false;
  popups_.clear();
  events_.clear();
  screen_.clear();
  screens_.clear();
  panelsByName_.clear();
  skinFolder_ = std::move(folder);
  panels_ = std::move(panels);
  for (const auto& panel : panels_) {
    // Each panel is placed for the current resolution as it is indexed; with a duplicate name the
    // first panel keeps the name, since emplace does not overwrite.
    panelsByName_.emplace(panel->name(), panel.get());
    Place(*panel);
  }
  for (const auto& [name, panelNames] : screens) {
    std::vector<Gadget*> list;
    for (const std::string& panelName : panelNames) {
      // Names resolve to pointers once, here; unknown names are logged and left out, so a screen
      // may hold fewer panels than it names.
      if (Gadget* panel = Panel(panelName)) {
        list.push_back(panel);
      } else {
        Log("screen " + name + " names a missing panel " + panelName);
      }
    }
    screens_.emplace(name, std::move(list));
  }
}

void Toolkit::SetResolution(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // Anchored positions depend on the room, so every panel is placed again.
  for (const auto& panel : panels_) Place(*panel);
}

void Toolkit::Place(Gadget& gadget) const {
  // Only Panel gadgets carry anchors; any other gadget keeps its position.
  auto* panel = dynamic_cast<class Panel*>(&gadget);
  if (!panel) return;
  // Offsets point inwards from the anchored edge: with room 800, size 200 and offset 10, kStart
  // gives 10, kCentre gives 310 and kEnd gives 590.
  auto along = [](Anchor a, int offset, int size, int room) {
    switch (a) {
      case Anchor::kCentre: return (room - size) / 2 + offset;
      case Anchor::kEnd: return room - size - offset;
      case Anchor::kStart: break;
    }
    return offset;
  };
  panel->placedX = along(panel->horizontal, panel->x, panel->width, width_);
  panel->placedY = along(panel->vertical, panel->y, panel->height, height_);
}

Gadget* Toolkit::Panel(std::string_view name) const {
  auto it = panelsByName_.find(name);
  return it == panelsByName_.end() ? nullptr : it->second;
}

Gadget* Toolkit::Find(std::string_view path) const {
  size_t slash = path.find('/');
  Gadget* panel = Panel(path.substr(0, slash));
  // A path without a slash names a panel, while "panel/" with nothing after the slash yields null;
  // a trailing slash after a deeper segment is ignored, and the first missing segment gives null.
  if (!panel || slash == std::string_view::npos) return panel;
  std::string_view rest = path.substr(slash + 1);
  if (rest.empty()) return nullptr;
  // Deeper paths name groups on the way: "panel/group/gadget".
  Gadget* g = panel;
  while (g && !rest.empty()) {
    size_t next = rest.find('/');
    g = g->FindChild(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  }
  return g;
}

bool Toolkit::SwitchScreen(std::string_view name) {
  auto it = screens_.find(name);
  if (it == screens_.end()) {
    Log("no screen named " + std::string(name));
    return false;
  }
  // The map's own key is stored rather than the caller's view, whose bytes need not outlive the
  // call.
  screen_ = it->first;
  CloseList();
  // A gadget pressed on a panel the new screen lacks stops receiving Drag and Release.
  if (pressed_ && !Reachable(pressed_)) pressed_ = nullptr;
  Queue(kEventScreenSwitched, nullptr);
  return true;
}

void Toolkit::OpenPopup(Gadget* panel) {
  // Opening an already open pop-up does nothing, so each panel is on the stack at most once; the
  // new pop-up takes all mouse input, so a press held below is dropped.
  if (!panel || PopupOpen(panel)) return;
  CloseList();
  popups_.push_back(panel);
  pressed_ = nullptr;
}

void Toolkit::ClosePopup(Gadget* panel) {
  auto it = std::find(popups_.begin(), popups_.end(), panel);
  if (it == popups_.end()) return;
  popups_.erase(it);
  // Closing a pop-up also closes a combo list opened from inside it and drops a press that started
  // inside it.
  if (openList_ && openList_->Root() == panel) CloseList();
  if (pressed_ && pressed_->Root() == panel) pressed_ = nullptr;
}

bool Toolkit::PopupOpen(const Gadget* panel) const {
  return std::find(popups_.begin(), popups_.end(), panel) != popups_.end();
}

void Toolkit::Queue(int kind, Gadget* source, int data) { events_.push_back(Event{kind, source, data}); }

// Events come out in the order they were queued.
bool Toolkit::Poll(Event& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void Toolkit::EndEditing(Gadget* field) {
  auto* tf = dynamic_cast<TextField*>(field);
  // Only a TextField that is editing is ended, and it queues kEventAction with itself as the
  // source.
  if (!tf || !tf->editing()) return;
  tf->SetEditing(false);
  Queue(kEventAction, tf);
}

void Toolkit::SetActive(Gadget* field) {
  if (field == active_) return;
  // The old field's kEventAction is queued even when the new gadget is not a TextField, in which
  // case no field stays active; a new field also takes key focus.
  if (active_) EndEditing(active_);
  active_ = nullptr;
  auto* tf = dynamic_cast<TextField*>(field);
  if (!tf) return;
  active_ = tf;
  focus_ = tf;
  if (!tf->editing()) tf->SetEditing(true);
}

void Toolkit::OpenList(ComboBox* combo) {
  if (openList_ == combo) return;
  // Switching combos closes the first, so its kEventPopupClosed is queued before the new
  // kEventPopupOpened.
  CloseList();
  openList_ = combo;
  combo->ResetList();
  Queue(kEventPopupOpened, combo);
}

void Toolkit::CloseList() {
  if (!openList_) return;
  ComboBox* combo = openList_;
  openList_ = nullptr;
  pressedInList_ = false;
  Queue(kEventPopupClosed, combo);
}

void Toolkit::Forget(const Gadget* gadget) {
  // The gadget itself or any of its ancestors clears hot_, and the same test covers the others, so
  // forgetting a panel forgets every held gadget within it.
  for (const Gadget* g = hot_; g; g = g->parent()) {
    if (g == gadget) hot_ = nullptr;
  }
  auto inside = [gadget](const Gadget* g) {
    for (; g; g = g->parent()) {
      if (g == gadget) return true;
    }
    return false;
  };
  if (inside(pressed_)) pressed_ = nullptr;
  if (inside(focus_)) focus_ = nullptr;
  if (inside(active_)) {
    // The forgotten field still queues its kEventAction.
    EndEditing(active_);
    active_ = nullptr;
  }
  if (openList_ && inside(openList_)) CloseList();
}

std::vector<Gadget*> Toolkit::InputPanels() const {
  // While any pop-up is open only the top one takes input; the screen's list is reversed so the
  // panel drawn last, which lies on top, is tested first.
  if (!popups_.empty()) return {popups_.back()};
  auto it = screens_.find(screen_);
  if (it == screens_.end()) return {};
  return std::vector<Gadget*>(it->second.rbegin(), it->second.rend());
}

bool Toolkit::Reachable(const Gadget* g) const {
  // A gadget counts only when it is shown in the tree and its root is a panel that takes input
  // now.
  if (!g || !g->ShownInTree()) return false;
  std::vector<Gadget*> panels = InputPanels();
  return std::find(panels.begin(), panels.end(), g->Root()) != panels.end();
}

Gadget* Toolkit::HitTest(int sx, int sy) const {
  for (Gadget* panel : InputPanels()) {
    // The topmost panel under the point takes it, even on its background.
    if (panel->visible && panel->Contains(sx, sy)) return panel->HitTest(sx, sy);
  }
  return nullptr;
}

void Toolkit::UpdateMouse() {
  mouseX_ = plat::MouseX();
  mouseY_ = plat::MouseY();
  bool down = plat::MouseDown(1);
  // A click shorter than a frame is still a press and a release.
  bool quickClick = plat::MouseHit(1) > 0 && !down && !mouseWasDown_;
  // Both flags are edges against the button state of the last frame; a quick click sets both in
  // the same frame.
  bool pressedNow = (down && !mouseWasDown_) || quickClick;
  bool releasedNow = (!down && mouseWasDown_) || quickClick;
  mouseWasDown_ = down;
  int wheel = plat::MouseWheel();

  // While a combo list is open nothing underneath is hot, so no hover events or wheel reach the
  // gadgets below.
  Gadget* hot = openList_ ? nullptr : HitTest(mouseX_, mouseY_);
  // kEventMouseOver fires only on entering a new gadget, not on leaving to nothing.
  if (hot != hot_ && hot) Queue(kEventMouseOver, hot);
  hot_ = hot;

  if (pressedNow) {
    if (openList_) {
      // Only the list takes the press; a press elsewhere just closes it.
      if (openList_->ItemAt(*this, mouseX_, mouseY_) >= 0) {
        pressedInList_ = true;
      } else {
        CloseList();
      }
    } else {
      // A press off the active field ends its edit before the new gadget sees the press; focus
      // goes only to a gadget that takes keys.
      if (active_ && hot_ != active_) SetActive(nullptr);
      focus_ = hot_ && hot_->TakesKeys() ? hot_ : nullptr;
      pressed_ = hot_;
      if (pressed_) pressed_->Press(*this, mouseX_, mouseY_);
    }
  } else if (down && pressed_ && Reachable(pressed_)) {
    pressed_->Drag(*this, mouseX_, mouseY_);
  }

  if (releasedNow) {
    if (openList_ && pressedInList_) {
      // The item under the pointer at release is chosen, and ItemAt's result is passed as it is,
      // negative when off the items.
      openList_->Choose(*this, openList_->ItemAt(*this, mouseX_, mouseY_));
      pressedInList_ = false;
    }
    // The last argument tells the gadget whether the pointer is still over it; pressed_ is cleared
    // even when the gadget is no longer reachable.
    if (pressed_ && Reachable(pressed_)) pressed_->Release(*this, mouseX_, mouseY_, hot_ == pressed_);
    pressed_ = nullptr;
  }

  if (wheel != 0) {
    if (openList_) {
      openList_->ListWheel(wheel);
    } else if (hot_) {
      hot_->Wheel(*this, wheel);
    }
  }
}

void Toolkit::UpdateKeys() {
  // Keys go to one taker, in this order: the open list, the active field, then a focused gadget
  // that is not the active field.
  if (openList_) {
    openList_->ListKeys(*this);
  } else if (active_ && Reachable(active_)) {
    active_->Keys(*this);
  } else if (focus_ && focus_ != active_ && Reachable(focus_)) {
    focus_->Keys(*this);
  }
  // Text typed while no field takes it must not land in the next one.
  plat::TakeTypedText();
}

void Toolkit::Update() {
  // A press whose panel was closed or hidden since the last frame is dropped before new input is
  // read.
  if (pressed_ && !Reachable(pressed_)) pressed_ = nullptr;
  UpdateMouse();
  UpdateKeys();
}

void Toolkit::Draw() const {
  DrawStateGuard guard;
  if (auto it = screens_.find(screen_); it != screens_.end()) {
    for (const Gadget* panel : it->second) {
      // A panel that is also an open pop-up is skipped here and drawn once, above the screen, with
      // the pop-ups.
      if (!PopupOpen(panel)) panel->DrawTree(*this, 1);
    }
  }
  for (const Gadget* panel : popups_) panel->DrawTree(*this, 1);
  if (openList_) openList_->DrawList(*this);
  PointerShape shape = PointerShape::kNormal;
  // The held button comes first, then the hot gadget's own shape, then an item of the open list;
  // otherwise the pointer is normal.
  if (mouseWasDown_) {
    shape = PointerShape::kDown;
  } else if (hot_) {
    shape = hot_->Pointer();
  } else if (openList_ && openList_->ItemAt(*this, mouseX_, mouseY_) >= 0) {
    shape = PointerShape::kOver;
  }
  pointers_.Draw(shape, mouseX_, mouseY_, theme_.text, Rgb{0, 0, 0});
}

}  // namespace gui
