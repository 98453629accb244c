#include "fx/ship_pictures.h"

#include <array>
#include <string>

#include "shell/media.h"

plat::ImagePtr ShipPicture(int id) {
  static std::array<plat::ImagePtr, 12> pictures;
  static std::array<bool, 12> tried{};
  if (id < 1 || id > 12) return nullptr;
  const int i = id - 1;
  if (!tried[i]) {
    tried[i] = true;
    pictures[i] = LoadMediaImage("Media/Cars/Car_" + std::to_string(id) + ".png");
    if (pictures[i]) plat::MidHandleImage(*pictures[i]);
  }
  return pictures[i];
}
