#pragma once
// F5 during a race or in the editor saves the screen in the save folder as
// "screenshot_" + number + ".png", the number one above the highest there,
// so no earlier shot is ever overwritten. Call it with the frame drawn and
// not yet shown.
#include <string>

#include "platform/pixmap.h"

void TakeScreenshotOnF5();
// Saves the picture under the next free name; its path, or "" (logged) when
// it could not be written.
std::string SaveScreenshot(const plat::Pixmap& shot);
