#pragma once
// Drawing one catalogue tile: the picture, its terrain pattern and its
// minimap picture.
#include <memory>

#include "tools/assets/pictures/canvas.h"
#include "trackbuild/tile_catalogue.h"

namespace pics {

// Terrain pattern colours the game reads.
inline constexpr Rgb kPatTarmac{128 / 255.0, 128 / 255.0, 128 / 255.0};
inline constexpr Rgb kPatMarking{1, 0, 0};  // also tarmac
inline constexpr Rgb kPatPitLane{0, 1, 0};

inline constexpr int kMiniCell = 16;

std::shared_ptr<Canvas> DrawTile(const tilecat::Tile& tile, int cell);
std::shared_ptr<Canvas> DrawPattern(const tilecat::Tile& tile, int cell);
std::shared_ptr<Canvas> DrawMini(const tilecat::Tile& tile, int cell);

}  // namespace pics
