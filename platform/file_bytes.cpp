/*
 * Reads and writes whole files for the loaders. Carried paths are copied out of the registered
 * bytes. Other paths have their backslashes turned into slashes and go through standard streams in
 * binary mode. Failure shows as an empty optional or false, never as partial data.
 */
#include "platform/file_bytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/carried.h"

namespace plat::detail {
namespace {

std::string WithSlashes(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path) {
  if (IsCarriedPath(path)) {
    auto carried = CarriedFile(path);
    if (!carried) return std::nullopt;
    return std::vector<uint8_t>(carried->begin(), carried->end());
  }
  std::ifstream in(WithSlashes(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end sets eof and fail, which is normal here; only badbit counts as a read error.
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFileBytes(std::string_view path, std::span<const uint8_t> bytes) {
  std::ofstream out(WithSlashes(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The flush result tells whether the buffered bytes were written. The close in the destructor is
  // not checked.
  return static_cast<bool>(out.flush());
}

}  // namespace plat::detail
