#pragma once
// The title picture shown while the game loads.
#include "platform/image.h"

// Fades the picture in from black (51 frames), then shows it for duration ms
// or until Enter, Space or Escape is held. A close request from the window
// system ends the program. mode 0 (a plain picture) is the only mode. 1.
int ShowSplash(const plat::ImagePtr& image, int duration, int mode);
// The splash with a bar of img_Flare along the bottom, percent wide (110 at
// the end spans the whole width).
void LoadingProgress(int percent);
