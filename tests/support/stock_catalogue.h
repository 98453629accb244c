#pragma once
// The stock tile catalogue of the source tree, read once per test program.
// For test programs that link the catalogue reader (quorbit_tilecat).
#include <gtest/gtest.h>

#include <string>

#include "tools/tilecat/tile_catalogue.h"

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
