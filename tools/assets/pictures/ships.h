#pragma once
// The ship pictures, also used on the splash.
#include <memory>

#include "tools/assets/pictures/canvas.h"

namespace pics {

inline constexpr int kShipCount = 12;

// Ship id 1..12, 40 x 40, nose along +x.
std::shared_ptr<Canvas> DrawShip(int id);

}  // namespace pics
