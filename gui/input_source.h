#pragma once
// Where the toolkit reads the mouse and keyboard. The game uses the
// platform's input; tests put in a scripted source so that a click or a key
// lands in a known frame.
#include <memory>
#include <string>

namespace gui {

class InputSource {
public:
  virtual ~InputSource() = default;
  virtual int MouseX() = 0;
  virtual int MouseY() = 0;
  // Buttons 1 left, 2 right, 3 middle.
  virtual bool MouseDown(int button) = 0;
  // Wheel steps since the last ask (positive away from the player).
  virtual int MouseWheel() = 0;
  // Virtual-key codes as in platform/input.h.
  virtual bool KeyDown(int vk) = 0;
  // Presses since the last ask of this key.
  virtual int KeyHit(int vk) = 0;
  // UTF-8 text typed since the last ask.
  virtual std::string TakeTypedText() = 0;
};

// nullptr restores the platform's input.
void SetInputSource(std::shared_ptr<InputSource> source);
InputSource& Input();

}  // namespace gui
