#pragma once
// Ordering of names in which runs of digits compare as numbers
// ("Track_2" before "Track_10"); everything else compares by byte.
#include <string_view>

namespace plat {

// A strict total order: names that differ only in leading zeros are still
// ordered (by byte), so listings are the same on every machine.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace plat
