/*
 * Lazily loads and caches the twelve ship pictures in two independent sets, one mid-handled and
 * one handled at (0, 1), each loaded at most once per id.
 */
#include "fx/ship_pictures.h"

#include <array>
#include <string>

#include "shell/media.h"

namespace {

// Ship id's picture, loaded on first use: mid-handled, or else handled at
// (0, 1) as the result tables draw it.
plat::ImagePtr CachedShipPicture(std::array<plat::ImagePtr, 12>& pictures, std::array<bool, 12>& tried, int id,
                                 bool midHandle) {
  // Ids outside 1..12 have no slot and give null without touching the caches.
  if (id < 1 || id > 12) return nullptr;
  const int i = id - 1;
  // tried is set before loading, so a failed load stays null and is never retried.
  if (!tried[i]) {
    tried[i] = true;
    pictures[i] = LoadMediaImage("Media/Cars/Car_" + std::to_string(id) + ".png");
    if (pictures[i]) {
      if (midHandle) {
        plat::MidHandleImage(*pictures[i]);
      } else {
        plat::SetImageHandle(*pictures[i], 0, 1);
      }
    }
  }
  return pictures[i];
}

}  // namespace

plat::ImagePtr ShipPicture(int id) {
  static std::array<plat::ImagePtr, 12> pictures;
  static std::array<bool, 12> tried{};
  return CachedShipPicture(pictures, tried, id, true);
}

plat::ImagePtr ShipTablePicture(int id) {
  static std::array<plat::ImagePtr, 12> pictures;
  static std::array<bool, 12> tried{};
  return CachedShipPicture(pictures, tried, id, false);
}
