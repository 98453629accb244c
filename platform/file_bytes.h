#pragma once
// Whole-file reads and writes for the picture and font loaders: carried files
// ("incbin::...") and plain paths with "/" or "\" separators.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace plat::detail {

std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path);
bool WriteFileBytes(std::string_view path, std::span<const uint8_t> bytes);

}  // namespace plat::detail
