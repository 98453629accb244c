#pragma once
// Files carried inside the executable, registered as "Inc/..." and
// "languages.xml" and opened through the prefix "incbin::".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr std::string_view kCarriedPrefix = "incbin::";

// The bytes of a carried file by its registered name ("Inc/QB.db"), or none.
std::optional<std::span<const uint8_t>> CarriedFile(std::string_view name);

// Every registered name, in registration order.
std::vector<std::string> CarriedNames();

// True when the path starts with "incbin::".
bool IsCarriedPath(std::string_view path);

}  // namespace plat
