#pragma once
// Shared pieces of the track builder tests: the stock tile set (with terrain
// patterns, read from the data folder the tests run in), the tile catalogue
// and the stock tracks.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "tools/tilecat/tile_catalogue.h"
#include "track/track.h"

namespace tbtest {

inline constexpr std::array<std::string_view, 5> kStockTracks = {"Test_Track", "Lazcon", "Narp", "Yuurot", "Babstar"};

std::shared_ptr<TTileSet> StockTiles();
const tilecat::Catalogue& Catalogue();
// A track on the stock tiles, read from the carried copy of a stock track.
std::shared_ptr<TTrack> CarriedTrack(std::string_view name);
// The text of a track's description under tools/trackbuild/tracks.
std::string DescriptionText(std::string_view name);

}  // namespace tbtest
