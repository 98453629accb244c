#pragma once
// The control slots of g_Keys (0 steer left, 1 steer right, 2 thrust,
// 3 brake, 4 pause, 6 fire) and the binding codes they hold: a key code
// (0 or more), a button of the first joystick (-1 .. -99 for buttons 1 ..
// 99) or a joystick direction (-100 .. -113). Code 0 is never held.
#include <string>

// 1 while the input bound to the slot is held, else 0.
int ControlDown(int slot);
// 1 when the bound key or joystick button was hit since the last ask.
int ControlHit(int slot);
// The name the options screen shows for the slot's binding.
std::string ControlName(int slot);
// The name of a binding code.
std::string BindingName(int code);

// Fills g_KeyNames with the localized key names (codes not listed stay empty).
void FillKeyNames();
