#include "platform/carried.h"

#include <cstring>

namespace {
struct CarriedEntry {
  const char* name;
  const uint8_t* begin;
  const uint8_t* end;
};
}  // namespace

// Written by the build (cmake/carried.cmake); ends with a null entry.
extern "C" const CarriedEntry qb_carried_table[];

namespace plat {

bool IsCarriedPath(std::string_view path) { return path.substr(0, kCarriedPrefix.size()) == kCarriedPrefix; }

std::optional<std::span<const uint8_t>> CarriedFile(std::string_view name) {
  if (IsCarriedPath(name)) name.remove_prefix(kCarriedPrefix.size());
  for (const CarriedEntry* e = qb_carried_table; e->name; ++e) {
    if (name == e->name) return std::span<const uint8_t>(e->begin, e->end);
  }
  return std::nullopt;
}

std::vector<std::string> CarriedNames() {
  std::vector<std::string> names;
  for (const CarriedEntry* e = qb_carried_table; e->name; ++e) names.emplace_back(e->name);
  return names;
}

}  // namespace plat
