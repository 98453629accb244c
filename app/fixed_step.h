#pragma once
// The race engine's timing: fixed updates of g_UpdateStep ms, however fast
// or slow frames are drawn, with the leftover time as blend factor.
#include <functional>

// The most updates one iteration runs to catch up with the wall clock.
inline constexpr int kMaxCatchUpUpdates = 5;

// Each iteration reads the wall clock once, adds the time since the last
// iteration to g_Accumulator and runs update() every g_UpdateStep ms while
// it allows, at most kMaxCatchUpUpdates times: after a stall (the process
// stopped, a debugger, a paused machine) the rest of the lost time is
// dropped, so no update is skipped and none is squeezed into the same
// moment. Then draw(g_Accumulator / g_UpdateStep). The loop keeps no game
// time of its own: whatever update() runs moves its clock by one step.
// update() returning 1 ends the loop at once without drawing, leaving the
// accumulator as it is: pending steps run at the start of the next run. A
// quit signal (plat::QuitRequested) ends it at the next iteration.
void RunFixedStepLoop(const std::function<int()>& update, const std::function<void(float)>& draw);
