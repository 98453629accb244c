#pragma once
// The stock tile catalogue of the source tree, read once per test program.
// The reader is part of the game library, which every test program links.
#include <gtest/gtest.h>

#include <string>

#include "trackbuild/tile_catalogue.h"

namespace testsupport {

inline const tilecat::Catalogue& StockCatalogue() {
  static const tilecat::Catalogue cat = [] {
    std::string error;
    auto c = tilecat::LoadCatalogue(QUORBIT_SOURCE_DIR "/tools/assets/pictures/tiles.txt", &error);
    EXPECT_TRUE(c.has_value()) << error;
    return c.value_or(tilecat::Catalogue{});
  }();
  return cat;
}

}  // namespace testsupport
