#pragma once
// The camera: every world point is drawn at (x * scale + cx, y * scale + cy),
// where (cx, cy) blends from the previous offsets to the current ones.
extern float g_CameraX;
extern float g_CameraY;
extern float g_PrevCameraX;
extern float g_PrevCameraY;

// The zoom of the current track (1 when there is none).
float CurrentTrackScale();

// Remembers the previous offsets, then scrolls (editing), follows the
// player's ship (racing, paused) or stays (editor menu); clamped to the
// track in the editor.
void UpdateCamera();
