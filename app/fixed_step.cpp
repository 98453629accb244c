#include "app/fixed_step.h"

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
    g_GameClock = now - g_PauseOffset;
    g_Accumulator += now - g_LoopTime;
    g_LoopTime = now;
    while (g_Accumulator >= g_UpdateStep) {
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
