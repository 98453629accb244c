#include "tests/support/headless_window.h"

#include <cstdlib>

#include "platform/graphics.h"

namespace testsupport {

HeadlessWindow::HeadlessWindow(int width, int height) {
  // Each test runs in its own process, so the environment is ours to set.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  ok_ = plat::OpenGraphics(width, height, false);
}

HeadlessWindow::~HeadlessWindow() { plat::CloseGraphics(); }

}  // namespace testsupport
