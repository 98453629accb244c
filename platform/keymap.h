#pragma once
// Inside the platform layer only: the virtual-key code of a key event, from
// its SDL keycode, or from its position when the layout gives a keycode we
// do not know (letters with accents, other layouts' punctuation).
namespace plat {

int VirtualKeyFromSdlEvent(int sdlKeycode, int sdlScancode);

// Virtual-key codes of the mouse buttons and of the either-side modifiers.
inline constexpr int kVkLeftMouse = 1, kVkRightMouse = 2, kVkMiddleMouse = 4;
inline constexpr int kVkShift = 16, kVkControl = 17, kVkAlt = 18;
inline constexpr int kVkLeftShift = 160, kVkRightShift = 161, kVkLeftControl = 162;
inline constexpr int kVkRightControl = 163, kVkLeftAlt = 164, kVkRightAlt = 165;

}  // namespace plat
