#pragma once
// File-system services. Every path accepts "/" and "\" as separators, and
// every reader also opens carried files ("incbin::Inc/...").
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Converts "\" separators to "/".
std::string NormalizePath(std::string_view path);

// The user's documents folder (XDG user dirs, else ~/Documents), no trailing separator.
std::string DocumentsDir();

// Creates one folder level; true when it exists afterwards.
bool CreateDir(std::string_view path);
// True for an existing regular file; a carried path is true when registered.
bool FileExists(std::string_view path);
bool DirExists(std::string_view path);
// Copies a file (the source may be carried); true on success.
bool CopyFile(std::string_view from, std::string_view to);
bool DeleteFile(std::string_view path);

// Names of the entries of a folder (not "." or ".."), sorted so that runs of
// digits compare as numbers ("Track_2.png" before "Track_10.png"), otherwise
// by byte. Empty when the folder cannot be read.
std::vector<std::string> ListDir(std::string_view path);

std::optional<std::vector<uint8_t>> ReadBinaryFile(std::string_view path);
// A carried path's bytes where they lie in the executable (no copy); none
// for a path that is not carried or not registered.
std::optional<std::span<const uint8_t>> CarriedBytes(std::string_view path);
std::optional<std::string> ReadTextFile(std::string_view path);
// Splits on LF, dropping a CR before it.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view path);
bool WriteBinaryFile(std::string_view path, const std::vector<uint8_t>& bytes);
bool WriteTextFile(std::string_view path, std::string_view text);
bool AppendTextFile(std::string_view path, std::string_view text);

// Whole-file writes that never leave a half-written file under `path`: the
// bytes go to a temporary file beside it, reach the disk, and only then take
// the name. A failure (read-only folder, disk full) leaves what was at `path`
// untouched and no temporary file behind.
// ReplaceFile puts the new file in place of an existing one.
bool ReplaceFile(std::string_view path, std::span<const uint8_t> bytes);
// CreateNewFile fails when `path` exists already, so nothing is overwritten.
bool CreateNewFile(std::string_view path, std::span<const uint8_t> bytes);
// Renames a file unless `to` exists; false when it does or the rename fails.
bool RenameNoReplace(std::string_view from, std::string_view to);
// Removes from `folder` the temporary files that those writes leave behind
// when the game is killed in the middle of one (the file's name, ".partial-"
// and six characters; older games named them ".trk.new", or six characters
// after a file of the game's own kinds). Only files unchanged for a minute
// go: another running copy's write in progress is left alone. Returns how
// many were removed.
int RemoveStaleTemporaries(std::string_view folder);

// Full path of the running executable.
std::string ExecutablePath();
// Starts a new copy of the running executable (same working directory) and
// returns without waiting; false when it could not be started.
bool RunOwnExecutable();

// A system notification box; when no window system answers, the text goes to
// standard error. serious marks it as an error.
void Notify(std::string_view text, bool serious);

// Bytes of memory the process uses (resident set).
int64_t MemoryInUse();
// Gives the memory freed inside the process back to the system, so that
// what loading left behind does not add to what follows.
void ReleaseFreedMemory();
// Keeps freed memory for reuse instead of handing it back at once: a
// software GL frees tens of megabytes of drawing lists after each busy
// frame, and taking them from the system again on the next cost it a few
// milliseconds per frame in page faults. ReleaseFreedMemory still hands
// memory back.
void KeepFreedMemoryForReuse();

}  // namespace plat
