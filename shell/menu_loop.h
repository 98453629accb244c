#pragma once
// Screens run from inside the game (the tournament standings, the online
// leaderboard, the wait for a key to bind) wait in menu loops, but the
// menu's frame and the GUI event dispatcher belong to the program's top: it
// installs both at start-up.
#include <functional>

// frame draws one menu frame (fireworks 1 keeps them going); events drains
// the GUI events and returns 1 when the innermost loop must end.
void SetMenuLoop(std::function<void(int fireworks)> frame, std::function<int()> events);

// One menu frame; without an installed frame, the window system's events
// pumped (input still arrives) and a short sleep, so that a loop waiting on
// something else does not spin.
void DrawMenuLoopFrame(int fireworks);

// Menu frames, each followed by the event dispatcher, until it returns 1 or a
// quit signal arrives. Without an installed dispatcher it returns at once.
void RunMenuLoop(int fireworks);
