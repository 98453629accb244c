#pragma once
// The camera: every world point is drawn at (x * scale + cx, y * scale + cy),
// where (cx, cy) blends from the previous offsets to the current ones. The
// view moves it (view/track_view.h); whatever draws in world space reads it.
extern float g_CameraX;
extern float g_CameraY;
extern float g_PrevCameraX;
extern float g_PrevCameraY;
// The zoom: 1 in the editor, eased towards the view option in a race.
extern float g_CameraScale;
