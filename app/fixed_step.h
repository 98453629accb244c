#pragma once
// The race engine's timing: fixed updates of g_UpdateStep ms, however fast
// or slow frames are drawn, with the leftover time as blend factor.
#include <functional>

// Each iteration reads the clock once (g_GameClock), adds the time since the
// last iteration to g_Accumulator and runs update() every g_UpdateStep ms
// while it allows, then draw(g_Accumulator / g_UpdateStep). update()
// returning 1 ends the loop at once without drawing, leaving the accumulator
// as it is: pending steps run at the start of the next run. A quit signal
// (plat::QuitRequested) ends it at the next iteration.
void RunFixedStepLoop(const std::function<int()>& update, const std::function<void(float)>& draw);
