/*
 * Reads the mouse and left Ctrl and Shift once; the world point adds the camera's absolute offset,
 * e.g. camera -300 and mouse 40 give 340.
 */
#include "ui/editor_pointer.h"

#include <cmath>

#include "common/camera.h"
#include "platform/input.h"

namespace {
enum Vk { kVkLeftShift = 160, kVkLeftControl = 162 };
}  // namespace

EditorPointer EditorPointer::Read() {
  EditorPointer p;
  p.mousex = plat::MouseX();
  p.mousey = plat::MouseY();
  p.wx = static_cast<int>(std::fabs(g_CameraX) + static_cast<float>(p.mousex));
  p.wy = static_cast<int>(std::fabs(g_CameraY) + static_cast<float>(p.mousey));
  p.ctrl = plat::KeyDown(kVkLeftControl);
  p.shift = plat::KeyDown(kVkLeftShift);
  return p;
}
