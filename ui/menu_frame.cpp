/*
 * Keeps one installed frame function in a function-local static and calls it, or only pumps system
 * events when none is set.
 */
#include "ui/menu_frame.h"

#include <utility>

#include "platform/input.h"

namespace {

std::function<void()>& Frame() {
  static std::function<void()> frame;
  return frame;
}

}  // namespace

void SetMenuFrame(std::function<void()> frame) { Frame() = std::move(frame); }

void DrawMenuFrame() {
  if (Frame()) {
    Frame()();
  } else {
    plat::PollSystem();
  }
}
