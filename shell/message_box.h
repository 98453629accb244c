#pragma once
// The game's modal message box, built from the skin's panels
// "pan_messageboxback" (dims the screen) and "pan_messageboxfore".
#include <functional>
#include <string>

// kind 1 asks yes/no, kind 0 shows OK only. item replaces "$item" in the text
// of key; non-empty yes and no texts replace the "Yes"/"No" labels (kind 1
// only). withField 1 offers "pan_messageboxfore/txt_field", read by the caller
// afterwards. Runs its own loop until answered; 1 for yes or OK, 0 for no.
int MessageBox(const std::string& key, int kind, const std::string& item = "",
               const std::string& yesText = "", const std::string& noText = "", int withField = 0);

// Draws one frame of the box's loop, including one GUI refresh. The shell
// sets it to its menu frame; until then the box clears, refreshes the GUI,
// flips and polls the system itself.
void SetMessageBoxFrame(std::function<void()> frame);

// Plays the GUI sound for an event kind taken inside the box (13/14 open,
// 12 click). Unset: silent.
void SetMessageBoxSound(std::function<void(int eventKind)> sound);
