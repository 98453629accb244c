/*
 * Opens the game window at the configured size and reads from Engine.ini the loop timing that
 * scales every update.
 */
#include "shell/graphics_mode.h"

#include "platform/clock.h"
#include "platform/graphics.h"
#include "shell/config.h"
#include "shell/globals.h"

void SetGraphicsMode(int fullScreen) {
  if (fullScreen == 0) {
    plat::OpenGraphics(g_ScreenW, g_ScreenH, false, 0, 60);
  } else if (fullScreen == 1) {
    // A missing bitdepth reads 0 and is clamped up to 16; a missing hertz stays 0.
    const int depth = static_cast<int>(LoadVariable(SettingsIniPath(), "bitdepth", 16, 32));
    const int hertz = static_cast<int>(LoadVariable(SettingsIniPath(), "hertz", 0, 1000));
    plat::OpenGraphics(g_ScreenW, g_ScreenH, true, depth, hertz);
  }
}

float GameSpeedFactor() { return static_cast<float>(g_GameSpeed) / static_cast<float>(g_UpdatesPerSecond); }

void ReadLoopTiming() {
  g_UpdatesPerSecond = static_cast<int>(LoadVariable(EngineIniPath(), "updatespersecond", 10, 120));
  g_GameSpeed = static_cast<int>(LoadVariable(EngineIniPath(), "gamespeed", 10, 100));
  // Whole milliseconds: 60 gives 16, 120 gives 8.
  g_UpdateStep = 1000 / g_UpdatesPerSecond;
  g_PauseOffset = plat::Millisecs();
}
