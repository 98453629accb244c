#include "server/store_failure.h"

#include <sqlite3.h>

#include <string>

namespace leaderboard {

StoreFailure ClassifyStoreFailure(const SqliteError& error) {
  const int primary = error.code() & 0xff;
  // SQLite says "full" for a write the disk cut short (ENOSPC, or a file
  // size limit reached part way).
  if (primary == SQLITE_FULL) return StoreFailure::kFull;
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM) return StoreFailure::kReadOnly;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreFailure::kBusy;
  return StoreFailure::kOther;
}

int StoreFailureStatus(StoreFailure failure) {
  switch (failure) {
    case StoreFailure::kFull:
      return 507;
    case StoreFailure::kBusy:
    case StoreFailure::kReadOnly:
      return 503;
    case StoreFailure::kOther:
      break;
  }
  return 500;
}

std::string_view StoreFailureReason(StoreFailure failure) {
  switch (failure) {
    case StoreFailure::kFull:
      return "database full";
    case StoreFailure::kReadOnly:
      return "database read-only";
    case StoreFailure::kBusy:
      return "database busy";
    case StoreFailure::kOther:
      break;
  }
  return "database error";
}

void StoreFailureNotes::Note(StoreFailure failure, const SqliteError& error) {
  if (said_[static_cast<size_t>(failure)].exchange(true)) return;
  // One write of a whole line, so that lines of two threads never mix.
  out_ << (std::string("quorbit-leaderboard: ") + std::string(StoreFailureReason(failure)) + ": " + error.what() +
           "\n")
       << std::flush;
}

}  // namespace leaderboard
