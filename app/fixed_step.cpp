#include "app/fixed_step.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/quit_signal.h"
#include "shell/globals.h"

void RunFixedStepLoop(const std::function<int()>& update, const std::function<void(float)>& draw) {
  g_LoopTime = plat::Millisecs();
  int quit = 0;
  while (quit == 0) {
    // A quit signal ends the race at once, like leaving it.
    if (plat::QuitRequested()) break;
    const int now = plat::Millisecs();
    // A clock that went backwards counts as no time.
    g_Accumulator += std::max(0, now - g_LoopTime);
    g_LoopTime = now;
    for (int run = 0; g_Accumulator >= g_UpdateStep; ++run) {
      if (run == kMaxCatchUpUpdates) {
        g_Accumulator %= g_UpdateStep;
        break;
      }
      if (update() != 0) {
        quit = 1;
        break;
      }
      g_Accumulator -= g_UpdateStep;
    }
    const float tween = static_cast<float>(g_Accumulator) / static_cast<float>(g_UpdateStep);
    if (quit == 0) draw(tween);
  }
}
