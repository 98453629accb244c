#pragma once
// The frame-rate counter shared by menu and race frames (g_Fps, g_FrameCount,
// g_FpsTime in shell/globals.h) and the debug displays built on it.

// Once a second, publishes the frames counted into g_Fps and starts again.
void SampleFrameRate();
// The menu's debug lines: "FPS: " and "Mem: " (bytes in use), top left.
void DrawMenuDebugInfo();
// The race's debug line "Fps: ", bottom left.
void DrawRaceDebugInfo();
