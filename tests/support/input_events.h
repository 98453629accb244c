#pragma once
// Feeds input to the platform layer as if the window system had sent it:
// events land in SDL's queue and reach the game at the next PollSystem.
#include <string_view>

struct _SDL_Joystick;

namespace testsupport {

class InputEvents {
public:
  InputEvents();  // starts SDL's event queue if nobody has
  ~InputEvents();
  InputEvents(const InputEvents&) = delete;
  InputEvents& operator=(const InputEvents&) = delete;

  // A key by virtual-key code (the SDL key that maps to it).
  void Key(int vk, bool down) const;
  // A key by SDL keycode and scancode, for layout-dependent cases.
  void SdlKey(int keycode, int scancode, bool down) const;
  void Text(std::string_view utf8) const;
  void MouseMove(int x, int y) const;
  // Buttons 1 left, 2 right, 3 middle.
  void MouseButton(int button, bool down, int x = 0, int y = 0) const;
  void Wheel(int steps) const;
  void CloseRequest() const;
  // Lets go of every key (the window loses the input focus), delivers it and
  // forgets pending hits.
  void ReleaseAllKeys() const;
};

// A joystick made up in SDL: what it reports arrives through the platform's
// joystick input exactly like a real device.
class VirtualJoystick {
public:
  VirtualJoystick(int axes = 3, int buttons = 16);
  ~VirtualJoystick();
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  bool Attached() const { return handle_ != nullptr; }
  void Button(int button, bool down) const;
  // value -1..1.
  void Axis(int axis, float value) const;

private:
  bool subsystem_ = false;
  int deviceIndex_ = -1;
  _SDL_Joystick* handle_ = nullptr;
};

}  // namespace testsupport
