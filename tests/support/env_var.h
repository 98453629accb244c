#pragma once
// Sets an environment variable for the life of the object, then restores it.
#include <optional>
#include <string>

namespace testsupport {

class ScopedEnv {
public:
  // value none unsets the variable.
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace testsupport
