#pragma once
// The start-up settings screen: language, resolution, window or full
// screen, detail, and whether a joystick was found.

// Fills the screen from Settings.ini and runs it until OK or Enter (true),
// or Escape or a close request (false). Choosing another language saves the
// settings and restarts the program in it.
bool RunSettingsScreen();
// Writes Settings.ini from the settings screen's gadgets; tells the player
// when it cannot be written.
void SaveSettings();
