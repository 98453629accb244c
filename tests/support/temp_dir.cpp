/*
 * Creates a uniquely named folder with mkdtemp, under /dev/shm when asked for and present, else
 * the system temporary folder, and removes it with everything in it on destruction, ignoring
 * errors.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir(bool inMemory) {
  std::error_code ec;
  const bool shm = inMemory && std::filesystem::is_directory("/dev/shm", ec);
  const std::filesystem::path base = shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  std::string pattern = (base / "quorbit-test-XXXXXX").string();
  // mkdtemp rewrites the six X's in place, so pattern then names the created folder; on failure
  // this throws before path_ is set.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
