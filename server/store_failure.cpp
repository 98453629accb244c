/*
 * Maps a store failure kind to an HTTP status and a short reason, and writes one standard-error
 * line per kind the first time that kind happens.
 */
#include "server/store_failure.h"

#include <string>

namespace leaderboard {

int StoreFailureStatus(StoreFailure failure) {
  switch (failure) {
    case StoreFailure::kFull:
      return 507;
    case StoreFailure::kBusy:
    case StoreFailure::kReadOnly:
    case StoreFailure::kUnavailable:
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
    case StoreFailure::kUnavailable:
      return "database unavailable";
    case StoreFailure::kOther:
      break;
  }
  return "database error";
}

void StoreFailureNotes::Note(const StoreError& error) {
  // exchange returns the old flag, so only the first thread to set it writes. The enum's five
  // values index the five flags.
  if (said_[static_cast<size_t>(error.failure())].exchange(true)) return;
  // One write of a whole line, so that lines of two threads never mix.
  out_ << (std::string("quorbit-leaderboard: ") + std::string(StoreFailureReason(error.failure())) + ": " +
           error.what() + "\n")
       << std::flush;
}

}  // namespace leaderboard
