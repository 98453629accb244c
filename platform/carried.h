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

// Lets the system drop from memory the whole pages of a carried file that
// these bytes cover; they are read back from the program file when touched
// again, so the bytes stay the same. Bytes that are not all inside one
// carried file are left alone. A long tune read once through should not
// stay resident for the rest of the run.
void ReleaseCarriedPages(std::span<const uint8_t> bytes);

}  // namespace plat
