#pragma once
// The twelve ship pictures "Media/Cars/Car_<id>.png", loaded once on first
// use and shared by the ships' drawing, the result tables and the menu's
// flying-ship particles.
#include "platform/image.h"

// The picture of ship id 1..12 (mid-handled); null for other ids or when missing.
plat::ImagePtr ShipPicture(int id);
// The same picture handled at (0, 1), as the result and ship tables show it.
plat::ImagePtr ShipTablePicture(int id);
