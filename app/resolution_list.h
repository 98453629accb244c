#pragma once
// The resolutions offered on the start-up settings screen, built from the
// modes the display reports. SaveSettings walks the same list, so an entry's
// position means the same mode in both.
#include <string>
#include <vector>

#include "platform/graphics.h"

struct ResolutionList {
  std::vector<plat::DisplayMode> modes;  // the listed entries, in order
  int selected = 0;                      // entry of the stored mode, -1 none
};

// A mode is listed when its rate is 60 or more (or 0, "display default"), its
// depth 16 or 32, it is at least 800 x 600 and it differs from the entry
// listed just before it. The stored mode selects the last entry listed when it
// is met among the reported modes (listed or not); otherwise entry 0 stays.
ResolutionList ListResolutions(const std::vector<plat::DisplayMode>& reported, const plat::DisplayMode& stored);

// "1024 x 768, 32-bit, 60 Hz", or without the rate when it is 0.
std::string ResolutionText(const plat::DisplayMode& mode);
