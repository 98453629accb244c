/*
 * Steps the GUI one frame at a time with input pushed through InputEvents. It polls the platform
 * and then runs gui::Update. The constructor leaves the skin loaded, the mouse released and the
 * key, mouse and GUI event queues empty.
 */
#include "tests/support/gui_driver.h"

#include <gtest/gtest.h>

#include "gui/text_lookup.h"
#include "platform/input.h"

namespace testsupport {

GuiDriver::GuiDriver() {
  gui::SetTextLookup(nullptr);
  EXPECT_TRUE(gui::LoadSkin("Skin"));
  gui::SetResolution(800, 600);
  // The platform's input state outlives a test: start from a released mouse
  // far from every gadget, with nothing pending.
  input_.MouseButton(1, false, 799, 599);
  // One frame lets the GUI see the released button before the queues are flushed.
  Frame();
  plat::FlushKeys();
  plat::FlushMouse();
  gui::FlushEvents();
}

void GuiDriver::Frame() const {
  plat::PollSystem();
  gui::Update();
}

void GuiDriver::MoveTo(int x, int y) const {
  input_.MouseMove(x, y);
  Frame();
}

void GuiDriver::Press(int x, int y) const {
  input_.MouseMove(x, y);
  input_.MouseButton(1, true, x, y);
  Frame();
}

void GuiDriver::Release(int x, int y) const {
  input_.MouseMove(x, y);
  input_.MouseButton(1, false, x, y);
  Frame();
}

void GuiDriver::ClickAt(int x, int y) const {
  // Press and release fall in separate frames, so the GUI sees the button go down and then up.
  Press(x, y);
  Release(x, y);
}

void GuiDriver::Click(const gui::Gadget* g) const { ClickAt(MidX(g), MidY(g)); }

// Both edges of the key are pushed before one frame runs.
void GuiDriver::Tap(int vk) const {
  input_.Key(vk, true);
  input_.Key(vk, false);
  Frame();
}

void GuiDriver::Type(const std::string& text) const {
  input_.Text(text);
  Frame();
}

// Drains the GUI's event queue, so a second call returns only events queued since.
std::vector<gui::Event> GuiDriver::Take() const {
  std::vector<gui::Event> events;
  gui::Event e;
  while (gui::PollEvent(e)) events.push_back(e);
  return events;
}

// Keeps the matching events in their original order.
std::vector<gui::Event> GuiDriver::OfKind(const std::vector<gui::Event>& events, int kind) {
  std::vector<gui::Event> out;
  for (const auto& e : events) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

}  // namespace testsupport
