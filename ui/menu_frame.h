#pragma once
// The menu frame (star field, particles, the current GUI screen) belongs to
// the program's top, but loops down here that wait for the player draw it:
// the top installs it at start-up.
#include <functional>

void SetMenuFrame(std::function<void()> frame);
// Draws one menu frame with the GUI; without one installed, pumps the window
// system's events only, so input still arrives.
void DrawMenuFrame();
