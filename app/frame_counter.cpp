/*
 * Counts frames into a once-a-second rate and draws that rate in the menu and race debug displays.
 */
#include "app/frame_counter.h"

#include <string>

#include "common/draw.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "shell/globals.h"

void SampleFrameRate() {
  const int now = plat::Millisecs();
  // The sample is taken only once more than 1000 ms have passed, so g_Fps is the number of frames
  // counted during that window.
  if (now > g_FpsTime + 1000) {
    g_FpsTime = now;
    g_Fps = g_FrameCount;
    g_FrameCount = 0;
  }
}

void DrawMenuDebugInfo() {
  DrawTextAligned("FPS: " + std::to_string(g_Fps), 10, 40, 0, 0, 1, 1);
  DrawTextAligned("Mem: " + std::to_string(plat::MemoryInUse()), 10, 60, 0, 0, 1, 1);
}

void DrawRaceDebugInfo() {
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  plat::SetScale(1, 1);
  DrawTextAligned("Fps: " + std::to_string(g_Fps), 50, static_cast<float>(g_ScreenH - 30), 0, 0, 1, 1);
}
