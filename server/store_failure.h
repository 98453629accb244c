#pragma once
// Why the database refused a request, in words a client and an operator can
// act on, and a note of each kind of failure on standard error once (not a
// line per request while the disk stays full).
#include <array>
#include <atomic>
#include <ostream>
#include <string_view>

#include "server/store_error.h"

namespace leaderboard {

// HTTP status and refusal reason: "database full", "database read-only",
// "database busy", "database unavailable", "database error".
int StoreFailureStatus(StoreFailure failure);
std::string_view StoreFailureReason(StoreFailure failure);

class StoreFailureNotes {
public:
  explicit StoreFailureNotes(std::ostream& out) : out_(out) {}
  // Writes "database full: <the database's words>" and the like, the first
  // time each kind happens.
  void Note(const StoreError& error);

private:
  std::ostream& out_;
  std::array<std::atomic<bool>, 5> said_{};
};

}  // namespace leaderboard
