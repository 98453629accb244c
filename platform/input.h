#pragma once
// Keyboard, mouse and joystick input, and the window system's requests.
// Keys are Windows virtual-key codes (37 cursor left, 160 left Shift, ...).
#include <string>
#include <string_view>

namespace plat {

// Pumps the window system's events into the state below; also feeds audio.
void PollSystem();

bool KeyDown(int vk);
// Presses since the last ask of this key; the count is reset by asking.
int KeyHit(int vk);
void FlushKeys();
// Text typed since the last ask (UTF-8), for text fields.
std::string TakeTypedText();

int MouseX();
int MouseY();
// Buttons 1 left, 2 right, 3 middle.
bool MouseDown(int button);
int MouseHit(int button);
// Wheel steps since the last ask (positive away from the player).
int MouseWheel();
void FlushMouse();

// Starts joystick input on the first call; the number of joysticks attached.
int JoyCount();
bool JoyDown(int button, int port = 0);
int JoyHit(int button, int port = 0);
// Axes -1..1; a missing joystick reads 0 on X and Y and -2 on Z.
float JoyX(int port = 0);
float JoyY(int port = 0);
float JoyZ(int port = 0);
// Forgets pending button hits of the joysticks in the port mask.
void FlushJoy(int portMask = ~0);

void ShowPointer();
void HidePointer();

// True once the window system asked the program to close.
bool AppTerminate();

// Maps an SDL keycode to the virtual-key code (0 when it has none).
int VirtualKeyFromSdlKey(int sdlKeycode);
// The SDL keycode of a virtual-key code (0 when none), for tests that push keys.
int SdlKeyFromVirtualKey(int vk);

}  // namespace plat
