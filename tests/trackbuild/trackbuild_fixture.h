#pragma once
// Shared pieces of the track builder tests: the stock tile set (with terrain
// patterns, read from the data folder the tests run in) and the stock
// tracks; the tile catalogue is tests/support/stock_catalogue.h.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "track/track.h"

namespace tbtest {

inline constexpr std::array<std::string_view, 5> kStockTracks = {"Test_Track", "Lazcon", "Narp", "Yuurot", "Babstar"};

std::shared_ptr<TTileSet> StockTiles();
// A track on the stock tiles, read from the carried copy of a stock track.
std::shared_ptr<TTrack> CarriedTrack(std::string_view name);
// The text of a track's description under tools/trackbuild/tracks.
std::string DescriptionText(std::string_view name);

}  // namespace tbtest
