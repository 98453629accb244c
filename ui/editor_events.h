#pragma once
// The editor menu's buttons.
#include <string_view>

// Runs the action of the editor gadget at path and returns true; result
// becomes 1 when the editor ends. False for any other gadget.
bool OnEditorSelect(std::string_view path, int& result);
