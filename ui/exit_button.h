#pragma once
// The small quit button shown on the menu screens.

// On a choice screen or the options it goes back; anywhere else it closes
// the database and returns 1, which ends the menu loop and the program.
int OnExitButton();
