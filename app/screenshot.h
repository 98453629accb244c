#pragma once
// F5 during a race or in the editor saves the screen as
// g_SaveDir + "screenshot_" + (1..999) + ".png", overwriting a file of that name.
void TakeScreenshotOnF5();
