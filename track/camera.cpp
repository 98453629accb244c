/*
 * Camera offsets, current and previous, and the current track's zoom, 1 without one.
 */
#include "track/camera.h"

#include "track/track.h"

float g_CameraX = 0.0f;
float g_CameraY = 0.0f;
float g_PrevCameraX = 0.0f;
float g_PrevCameraY = 0.0f;

float CurrentTrackScale() { return g_CurrentTrack ? g_CurrentTrack->scale : 1.0f; }
