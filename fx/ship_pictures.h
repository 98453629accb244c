#pragma once
// The twelve ship pictures "Media/Cars/Car_<id>.png", loaded once on first
// use and shared by the ships and the menu's flying-ship particles.
#include "platform/image.h"

// The picture of ship id 1..12 (mid-handled); null for other ids or when missing.
plat::ImagePtr ShipPicture(int id);
