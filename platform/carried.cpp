/*
 * Looks up files carried inside the executable in a table of name and byte-range entries made by
 * the build, scanned in order up to the entry with a null name. Names may be given with or without
 * the incbin:: prefix. ReleaseCarriedPages hands back only whole pages inside one entry's range.
 */
#include "platform/carried.h"

#include <sys/mman.h>
#include <unistd.h>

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

// Only the first prefix-length characters are compared; a shorter path gives a shorter piece and
// so no match.
bool IsCarriedPath(std::string_view path) { return path.substr(0, kCarriedPrefix.size()) == kCarriedPrefix; }

std::optional<std::span<const uint8_t>> CarriedFile(std::string_view name) {
  if (IsCarriedPath(name)) name.remove_prefix(kCarriedPrefix.size());
  for (const CarriedEntry* e = qb_carried_table; e->name; ++e) {
    if (name == e->name) return std::span<const uint8_t>(e->begin, e->end);
  }
  return std::nullopt;
}

void ReleaseCarriedPages(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  const auto first = reinterpret_cast<uintptr_t>(bytes.data());
  const uintptr_t last = first + bytes.size();
  const CarriedEntry* owner = nullptr;
  for (const CarriedEntry* e = qb_carried_table; e->name && !owner; ++e) {
    if (first >= reinterpret_cast<uintptr_t>(e->begin) && last <= reinterpret_cast<uintptr_t>(e->end)) owner = e;
  }
  // Only the program's own read-only file pages may be dropped: anywhere
  // else (the heap) dropping would zero the bytes.
  if (!owner) return;
  static const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // The start is rounded up and the end down to page bounds, so partly covered pages stay: with
  // 4096-byte pages, bytes 4000 to 13000 release only 4096 to 12288.
  const uintptr_t from = (first + page - 1) / page * page;
  const uintptr_t to = last / page * page;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

std::vector<std::string> CarriedNames() {
  std::vector<std::string> names;
  for (const CarriedEntry* e = qb_carried_table; e->name; ++e) names.emplace_back(e->name);
  return names;
}

}  // namespace plat
