#pragma once
// Drives the GUI toolkit with input pushed through the platform, one frame
// at a time, and collects what it queued. Loads the real skin from the data
// folder (the tests' working directory) at 800x600.
#include <string>
#include <vector>

#include "gui/gui.h"
#include "tests/support/input_events.h"

namespace testsupport {

class GuiDriver {
public:
  // Loads "Skin" and clears input, events and the GUI's mouse state.
  GuiDriver();

  // Hands the pushed input to the platform and runs one GUI update.
  void Frame() const;
  // Presses the left button over the gadget's middle (or a point in it)
  // for one frame, then releases it there for another.
  void Click(const gui::Gadget* g) const;
  void ClickAt(int x, int y) const;
  void Press(int x, int y) const;
  void Release(int x, int y) const;
  void MoveTo(int x, int y) const;
  // A key pressed and released within one frame.
  void Tap(int vk) const;
  void Type(const std::string& text) const;

  // Takes every queued event.
  std::vector<gui::Event> Take() const;
  // Only the events of one kind.
  static std::vector<gui::Event> OfKind(const std::vector<gui::Event>& events, int kind);

  static int MidX(const gui::Gadget* g) { return gui::ScreenX(g) + gui::Width(g) / 2; }
  static int MidY(const gui::Gadget* g) { return gui::ScreenY(g) + gui::Height(g) / 2; }

  const InputEvents& input() const { return input_; }

private:
  InputEvents input_;
};

}  // namespace testsupport
