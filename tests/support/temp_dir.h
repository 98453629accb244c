#pragma once
// A temporary folder removed with its contents when the object goes.
#include <string>

namespace testsupport {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Path ending with "/".
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

}  // namespace testsupport
