/*
 * Keeps the frame and event hooks in one function-local static and runs menu loops with them;
 * until SetMenuLoop is called, RunMenuLoop returns at once.
 */
#include "shell/menu_loop.h"

#include <utility>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/quit_signal.h"

namespace {

struct Hooks {
  std::function<void(int)> frame;
  std::function<int()> events;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

void SetMenuLoop(std::function<void(int fireworks)> frame, std::function<int()> events) {
  // Replaces both hooks together; empty functions uninstall them.
  TheHooks() = {std::move(frame), std::move(events)};
}

void DrawMenuLoopFrame(int fireworks) {
  if (TheHooks().frame) {
    TheHooks().frame(fireworks);
  } else {
    plat::PollSystem();
    plat::Delay(5);
  }
}

void RunMenuLoop(int fireworks) {
  if (!TheHooks().events) return;
  do {
    // The dispatcher runs after each frame, so at least one frame is drawn.
    DrawMenuLoopFrame(fireworks);
  } while (TheHooks().events() != 1 && !plat::QuitRequested());
}
