#pragma once
// The buttons of the screens over a race: the pause screen, the results
// screen.
#include <string_view>

// Runs the action of the gadget at path when it is one of those buttons and
// returns true; result becomes 1 when the race loop must end. False for any
// other gadget.
bool OnRaceScreenSelect(std::string_view path, int& result);
