#pragma once
// A temporary folder removed with its contents when the object goes.
#include <string>

namespace testsupport {

class TempDir {
public:
  // inMemory: under /dev/shm where there is one, for loops that write
  // thousands of files (syncing them to a disk would take most of the time).
  explicit TempDir(bool inMemory = false);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Path ending with "/".
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

}  // namespace testsupport
