#pragma once
// The start-up settings screen: language, resolution, window or full
// screen, detail, and whether a joystick was found.
#include <string_view>

// Fills the screen from Settings.ini and runs it until OK or Enter (true),
// or Escape, a close request or a quit signal (false). Choosing another language saves the
// settings and restarts the program in it.
bool RunSettingsScreen();
// Writes Settings.ini from the settings screen's gadgets; tells the player
// when it cannot be written.
void SaveSettings();
// The language combo's position for a stored language code: English when
// the language file does not know the code (or it is empty).
int StoredLanguageIndex(std::string_view code);
