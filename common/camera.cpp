/*
 * Camera state starts with zero offsets and zoom 1.
 */
#include "common/camera.h"

float g_CameraX = 0.0f;
float g_CameraY = 0.0f;
float g_PrevCameraX = 0.0f;
float g_PrevCameraY = 0.0f;
float g_CameraScale = 1.0f;
