/*
 * Implements the file-system services: path normalising, existence tests, copy, delete, whole-file
 * reads and writes, and writes that never leave a half-written file. Public calls normalise their
 * paths, and readers answer carried paths from the registry instead of the disk. ReplaceFile and
 * CreateNewFile share WriteTemporary, which fills and syncs a mkstemp file beside the target. They
 * then give that file the target name by rename or by RenameExclusive, and unlink the temporary if
 * this fails. RemoveStaleTemporaries recognises leftovers by name and age.
 */
#include "platform/files.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/carried.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

// Marks the temporary files of whole-file writes, so that the ones a killed
// run left can be told from the player's files.
constexpr std::string_view kTemporaryMarker = ".partial-";

// Six letters or digits, the shape of the characters mkstemp puts in place of XXXXXX.
bool IsSixNameCharacters(std::string_view text) {
  if (text.size() != 6) return false;
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Example: "a.trk.partial-Ab12Cd" matches the marker form; "a.trk.new" matches the older form;
// "b.ini.Q1w2E3" has six characters after a known kind; "photo.jpg" matches none and is kept.
bool IsTemporaryName(std::string_view name) {
  const size_t dot = name.rfind('.');
  // A name whose only dot is its first character is never treated as a temporary.
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view tail = name.substr(dot + 1);
  const std::string_view base = name.substr(0, dot);
  if (tail.rfind(kTemporaryMarker.substr(1), 0) == 0) {
    return IsSixNameCharacters(tail.substr(kTemporaryMarker.size() - 1));
  }
  if (tail == "new") return base.ends_with(".trk");
  if (!IsSixNameCharacters(tail)) return false;
  for (const std::string_view kind : {".trk", ".ini", ".db", ".ghost", ".png"}) {
    if (base.ends_with(kind)) return true;
  }
  return false;
}

std::string CarriedName(std::string_view path) {
  // The prefix is dropped before lookup, so CarriedFile is asked for the bare normalised name.
  return NormalizePath(path.substr(kCarriedPrefix.size()));
}

bool WriteBytes(std::string_view path, const void* data, size_t size, bool append) {
  const std::string p = NormalizePath(path);
  std::FILE* f = std::fopen(p.c_str(), append ? "ab" : "wb");
  if (!f) return false;
  // An empty write skips fwrite, so the file is still created or truncated and the call succeeds.
  const bool wrote = size == 0 || std::fwrite(data, 1, size, f) == size;
  // Buffered bytes are written out at close, so a failed fclose also counts as a failed write.
  const bool closed = std::fclose(f) == 0;
  return wrote && closed;
}

// Writes the bytes to a fresh temporary file beside `path` and syncs it.
// Returns its name, or "" (and nothing left behind) on failure.
std::string WriteTemporary(const std::string& path, std::span<const uint8_t> bytes) {
  // mkstemp replaces the trailing XXXXXX in place, which is why the name's own buffer is passed,
  // and it creates the file exclusively.
  std::string name = path + std::string(kTemporaryMarker) + "XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return "";
  // mkstemp creates the file readable and writable only by its owner; 0644 gives the final file
  // the usual rights.
  bool ok = ::fchmod(fd, 0644) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried. A zero return counts as failure so that the loop cannot
    // spin.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // Syncing before the rename means the new name never points at bytes still in memory only.
  ok = ok && ::fsync(fd) == 0;
  // close runs even after a failure, and its own result is folded in.
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(name.c_str());
    return "";
  }
  return name;
}

bool RenameExclusive(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Errors other than "not supported", such as an existing target, are real failures and are
  // returned as such.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without RENAME_NOREPLACE: a hard link fails on an existing name.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

bool ReplaceFile(std::string_view path, std::span<const uint8_t> bytes) {
  const std::string target = NormalizePath(path);
  const std::string temporary = WriteTemporary(target, bytes);
  if (temporary.empty()) return false;
  // rename replaces an existing target in one step, so `path` holds either the old file or the new
  // one.
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool CreateNewFile(std::string_view path, std::span<const uint8_t> bytes) {
  const std::string target = NormalizePath(path);
  const std::string temporary = WriteTemporary(target, bytes);
  if (temporary.empty()) return false;
  if (!RenameExclusive(temporary, target)) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool RenameNoReplace(std::string_view from, std::string_view to) {
  return RenameExclusive(NormalizePath(from), NormalizePath(to));
}

int RemoveStaleTemporaries(std::string_view folder) {
  std::error_code error;
  const fs::path root(NormalizePath(folder));
  const auto now = fs::file_time_type::clock::now();
  int removed = 0;
  // Errors end the walk instead of throwing; an unreadable folder returns 0.
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || !IsTemporaryName(it->path().filename().string())) continue;
    const auto changed = fs::last_write_time(it->path(), fileError);
    // A file changed within the last minute may be another copy's write in progress, so it is left
    // alone.
    if (fileError || now - changed < std::chrono::minutes(1)) continue;
    if (fs::remove(it->path(), fileError)) ++removed;
  }
  return removed;
}

std::optional<std::span<const uint8_t>> CarriedBytes(std::string_view path) {
  if (!IsCarriedPath(path)) return std::nullopt;
  return CarriedFile(CarriedName(path));
}

std::string NormalizePath(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

bool CreateDir(std::string_view path) {
  const std::string p = NormalizePath(path);
  if (p.empty()) return false;
  if (::mkdir(p.c_str(), 0755) == 0) return true;
  // mkdir's EEXIST counts as success only when the existing entry is a folder, not a file.
  return errno == EEXIST && DirExists(p);
}

bool FileExists(std::string_view path) {
  if (IsCarriedPath(path)) return CarriedBytes(path).has_value();
  std::error_code ec;
  return fs::is_regular_file(NormalizePath(path), ec);
}

bool DirExists(std::string_view path) {
  if (IsCarriedPath(path)) {
    std::string prefix = CarriedName(path);
    // The trailing slash keeps "Inc/Gfx" from matching "Inc/GfxOld/a.png". An empty prefix matches
    // any carried name.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const std::string& name : CarriedNames()) {
      if (name.starts_with(prefix)) return true;
    }
    return false;
  }
  std::error_code ec;
  return fs::is_directory(NormalizePath(path), ec);
}

bool CopyFile(std::string_view from, std::string_view to) {
  if (IsCarriedPath(from)) {
    const auto bytes = CarriedBytes(from);
    // WriteBytes truncates, so a carried source overwrites the target just as overwrite_existing
    // does below.
    return bytes && WriteBytes(to, bytes->data(), bytes->size(), false);
  }
  std::error_code ec;
  return fs::copy_file(NormalizePath(from), NormalizePath(to), fs::copy_options::overwrite_existing, ec);
}

bool DeleteFile(std::string_view path) {
  const std::string p = NormalizePath(path);
  std::error_code ec;
  // Only regular files are removed; folders are never deleted here.
  return fs::is_regular_file(p, ec) && fs::remove(p, ec);
}

std::optional<std::vector<uint8_t>> ReadBinaryFile(std::string_view path) {
  if (IsCarriedPath(path)) {
    const auto bytes = CarriedBytes(path);
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
  }
  std::ifstream in(NormalizePath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes;
  char buffer[65536];
  // Reading continues while full blocks arrive or a last short block delivered bytes. Example:
  // 100000 bytes are read as 65536, then 34464, and the loop stops when gcount is 0.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadTextFile(std::string_view path) {
  auto bytes = ReadBinaryFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path) {
  const auto text = ReadTextFile(path);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    size_t stop = end;
    // Example: "a\r\nb\n" gives "a" and "b". A final newline adds no empty line, but "a\n\nb"
    // keeps its empty middle line.
    if (stop > start && (*text)[stop - 1] == '\r') --stop;
    lines.emplace_back(*text, start, stop - start);
    start = end + 1;
  }
  return lines;
}

bool WriteBinaryFile(std::string_view path, const std::vector<uint8_t>& bytes) {
  return WriteBytes(path, bytes.data(), bytes.size(), false);
}

bool WriteTextFile(std::string_view path, std::string_view text) {
  return WriteBytes(path, text.data(), text.size(), false);
}

bool AppendTextFile(std::string_view path, std::string_view text) {
  return WriteBytes(path, text.data(), text.size(), true);
}

}  // namespace plat
