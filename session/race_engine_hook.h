#pragma once
// The fixed-step race engine belongs to the program's top (app/), but races
// and the editor are started from below it: the top installs its loop here
// at start-up.
#include <functional>

void SetRaceEngine(std::function<void()> engine);
// Runs the installed race engine until it returns; without one, does nothing.
void RunRaceEngine();
