#pragma once
// The buttons of the tournament choice, the tournament standings and the
// online leaderboard screens.
#include <string_view>

// Runs the action of the gadget at path when it is one of those buttons and
// returns true; result becomes 1 when the innermost loop must end. False
// for any other gadget.
bool OnProgressScreenSelect(std::string_view path, int& result);
