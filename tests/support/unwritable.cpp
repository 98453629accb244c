/*
 * Makes writes fail in two ways. ReadOnlyFolder locks each regular file directly in a folder and
 * then the folder itself, by the immutable attribute when running as root and by chmod otherwise,
 * then proves the lock by trying to create a probe file. Its destructor unlocks the folder first,
 * then its files. FileSizeLimit lowers the soft file-size limit and ignores SIGXFSZ, and restores
 * both on destruction.
 */
#include "tests/support/unwritable.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Sets or clears the immutable attribute (needs root and a file system that has it).
bool SetImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    // Only the immutable bit changes; every other attribute read from the file is written back as
    // it was.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool ReadOnlyFolder::Apply(const std::string& path, bool on) const {
  // Root ignores permission bits, so only the attribute stops it; otherwise "on" gives 0555 to a
  // folder and 0444 to a file, and "off" sets 0755 or 0644 whatever the modes were before.
  if (::geteuid() == 0) return SetImmutable(path, on);
  const bool folder = std::filesystem::is_directory(path);
  const mode_t mode = on ? (folder ? 0555 : 0444) : (folder ? 0755 : 0644);
  return ::chmod(path.c_str(), mode) == 0;
}

ReadOnlyFolder::ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
  active_ = true;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    // Apply runs before the && so every file is still tried after a failure, while active_ stays
    // false once any one fails.
    if (entry.is_regular_file()) active_ = Apply(entry.path().string(), true) && active_;
  }
  active_ = Apply(folder_, true) && active_;
  // Prove it: a new name must be refused.
  const std::string probe = folder_ + "/.probe";
  // O_EXCL makes this a real creation of a new name; if it succeeds the lock did not take, so the
  // probe is removed and the object reports itself inactive.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
    active_ = false;
  }
}

ReadOnlyFolder::~ReadOnlyFolder() {
  Apply(folder_, false);
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    if (entry.is_regular_file()) Apply(entry.path().string(), false);
  }
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  // Past the limit a write fails with EFBIG instead of killing the process.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  ::getrlimit(RLIMIT_FSIZE, &old_);
  // Starting from the old limits keeps the hard limit; only the soft limit is lowered.
  rlimit limited = old_;
  limited.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  std::signal(SIGXFSZ, oldHandler_);
}

}  // namespace testsupport
