#pragma once
// Walks UTF-8 text one code point at a time; broken sequences read as U+FFFD.
#include <cstddef>
#include <string_view>

namespace plat::detail {

char32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace plat::detail
