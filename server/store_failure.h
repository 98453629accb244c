#pragma once
// Why the database refused a request, in words a client and an operator can
// act on, and a note of each kind of failure on standard error once (not a
// line per request while the disk stays full).
#include <array>
#include <atomic>
#include <ostream>
#include <string_view>

#include "server/sqlite_db.h"

namespace leaderboard {

enum class StoreFailure { kFull, kReadOnly, kBusy, kOther };

StoreFailure ClassifyStoreFailure(const SqliteError& error);

// HTTP status and refusal reason: "database full", "database read-only",
// "database busy", "database error".
int StoreFailureStatus(StoreFailure failure);
std::string_view StoreFailureReason(StoreFailure failure);

class StoreFailureNotes {
public:
  explicit StoreFailureNotes(std::ostream& out) : out_(out) {}
  // Writes "database full: <SQLite's words>" and the like, the first time
  // each kind happens.
  void Note(StoreFailure failure, const SqliteError& error);

private:
  std::ostream& out_;
  std::array<std::atomic<bool>, 4> said_{};
};

}  // namespace leaderboard
