#pragma once
// The game window's mode and the simulation's speed scale.

// 0 opens a window of g_ScreenW x g_ScreenH at 60 Hz; 1 goes full screen at
// that size with Settings.ini's "bitdepth" and "hertz"; other values do
// nothing.
void SetGraphicsMode(int fullScreen);

// Engine.ini's "updatespersecond" and "gamespeed" into g_UpdatesPerSecond,
// g_GameSpeed and g_UpdateStep; the game clock starts from now.
void ReadLoopTiming();

// g_GameSpeed / g_UpdatesPerSecond: every displacement of one fixed update is
// multiplied by it.
float GameSpeedFactor();
