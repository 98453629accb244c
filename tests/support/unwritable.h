#pragma once
// Ways to make writes fail in a test, whoever runs it (root ignores file
// permissions, so it gets the immutable attribute instead).
#include <string>
#include <sys/resource.h>

namespace testsupport {

// Makes a folder and the files directly in it unwritable for the life of the
// object: no new names, no renames, no writes into the files. Active() is
// false when this system allows neither way (the test should then skip).
class ReadOnlyFolder {
public:
  explicit ReadOnlyFolder(std::string folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool Active() const { return active_; }

private:
  bool Apply(const std::string& path, bool on) const;
  std::string folder_;
  bool active_ = false;
};

// Lets this process write no file beyond `bytes` (as on a full disk: the
// write fails part way) for the life of the object.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace testsupport
