#pragma once
// What went wrong in a store, whichever database is behind it: the kinds a
// client and an operator can act on differently.
#include <stdexcept>
#include <string>

namespace leaderboard {

enum class StoreFailure { kFull, kReadOnly, kBusy, kUnavailable, kOther };

class StoreError : public std::runtime_error {
public:
  StoreError(const std::string& what, StoreFailure failure) : std::runtime_error(what), failure_(failure) {}
  StoreFailure failure() const { return failure_; }

private:
  StoreFailure failure_;
};

}  // namespace leaderboard
