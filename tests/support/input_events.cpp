/*
 * Turns test calls into SDL events that are stamped with the current tick count and pushed onto
 * SDL's queue, where the platform layer picks them up at its next poll as if the window system had
 * sent them. VirtualJoystick works differently: it attaches a virtual game-controller device and
 * sets that device's buttons and axes directly. Each class holds one SDL subsystem for its
 * lifetime (events for InputEvents, joystick for VirtualJoystick) and releases it in its
 * destructor. ReleaseAllKeys is the only call that also drives the platform layer itself.
 */
#include "tests/support/input_events.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

#include "platform/input.h"

namespace testsupport {
namespace {

void Push(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

// Only 1 and 2 are matched; every other number, 3 or not, becomes the middle button.
Uint8 SdlButton(int button) {
  switch (button) {
    case 1: return SDL_BUTTON_LEFT;
    case 2: return SDL_BUTTON_RIGHT;
    default: return SDL_BUTTON_MIDDLE;
  }
}

}  // namespace

InputEvents::InputEvents() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
InputEvents::~InputEvents() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

void InputEvents::Key(int vk, bool down) const {
  // The scancode is the one SDL derives from that keycode under the current keyboard layout.
  const SDL_Keycode key = plat::SdlKeyFromVirtualKey(vk);
  SdlKey(key, SDL_GetScancodeFromKey(key), down);
}

void InputEvents::SdlKey(int keycode, int scancode, bool down) const {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = keycode;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  Push(e);
}

void InputEvents::Text(std::string_view utf8) const {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The text field has a fixed size and is read up to a NUL. Copying at most its size less one
  // keeps the last byte zero from the e{} initialisation, so a 40-byte string in a 32-byte field
  // keeps only its first 31 bytes.
  const size_t n = std::min(utf8.size(), sizeof e.text.text - 1);
  std::memcpy(e.text.text, utf8.data(), n);
  Push(e);
}

void InputEvents::MouseMove(int x, int y) const {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  Push(e);
}

void InputEvents::MouseButton(int button, bool down, int x, int y) const {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SdlButton(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  Push(e);
}

void InputEvents::Wheel(int steps) const {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // Under SDL's normal direction, positive steps scroll away from the user.
  e.wheel.y = steps;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(e);
}

void InputEvents::CloseRequest() const {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
}

VirtualJoystick::VirtualJoystick(int axes, int buttons) {
  // SDL_InitSubSystem returns 0 on success, and subsystem_ records whether the destructor owes a
  // matching quit.
  subsystem_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  if (!subsystem_) return;
  // A negative index means no device was attached; handle_ then stays null, so Attached is false
  // and Button and Axis do nothing.
  deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, 0);
  if (deviceIndex_ >= 0) handle_ = SDL_JoystickOpen(deviceIndex_);
}

// Releases in the reverse order of acquisition: handle, then device, then subsystem.
VirtualJoystick::~VirtualJoystick() {
  if (handle_) SDL_JoystickClose(handle_);
  if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualJoystick::Button(int button, bool down) const {
  if (handle_) SDL_JoystickSetVirtualButton(handle_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualJoystick::Axis(int axis, float value) const {
  if (handle_) {
    // Clamping and scaling by 32767 keeps the value inside Sint16; 1.0 gives 32767, -1.0 gives
    // -32767, and 0.5 gives 16383 after truncation.
    SDL_JoystickSetVirtualAxis(handle_, axis, static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
  }
}

void InputEvents::ReleaseAllKeys() const {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  // Polling first lets the platform layer handle the focus loss before FlushKeys discards pending
  // hits.
  plat::PollSystem();
  plat::FlushKeys();
}

}  // namespace testsupport
