#include "server/leaderboard_handlers.h"

#include "server/request_checks.h"
#include "server/submit_digest.h"

namespace leaderboard {

std::optional<std::string_view> SingleParam(const QueryParams& params, const std::string& key) {
  const auto [first, last] = params.equal_range(key);
  if (first == last || std::next(first) != last) return std::nullopt;
  return std::string_view(first->second);
}

Reply StoreFailed(const StoreError& error, StoreFailureNotes* notes) {
  if (notes) notes->Note(error);
  return Refused(StoreFailureStatus(error.failure()), StoreFailureReason(error.failure()));
}

std::string ListReply(const std::vector<ScoreRow>& rows) {
  std::string body;
  for (const ScoreRow& row : rows) {
    body.append(row.driver).append(",").append(std::to_string(row.laptime)).append(",");
  }
  return body;
}

LeaderboardHandlers::LeaderboardHandlers(StorePool& pool, std::string word, std::function<std::int64_t()> nowMs,
                                         SubmitLimiter* limiter, StoreFailureNotes* notes)
    : pool_(pool), word_(std::move(word)), nowMs_(std::move(nowMs)), limiter_(limiter), notes_(notes) {}

Reply LeaderboardHandlers::Submit(const QueryParams& params, const std::string& peer) const {
  const auto driver = SingleParam(params, "driver");
  const auto track = SingleParam(params, "trackname");
  const auto time = SingleParam(params, "laptime");
  const auto digest = SingleParam(params, "mdfive");
  if (!driver || !track || !time || !digest) return Refused(400, "each field once: driver trackname laptime mdfive");
  const std::optional<std::string> name = CleanDriverName(*driver);
  if (!name) return Refused(400, "driver name must be 2 to 12 visible characters");
  if (!IsValidTrackName(*track)) return Refused(400, "unknown track name");
  const std::optional<std::int64_t> laptime = ParseRaceTime(*time);
  if (!laptime) return Refused(400, "time out of range");
  if (!DigestMatches(*digest, SubmitDigest(*driver, *track, *time, word_)))
    return Refused(403, "digest does not match");
  if (limiter_ && !limiter_->Allow(peer)) return Refused(429, "too many submits from this address; wait a minute");
  try {
    pool_.Borrow()->Submit(*track, *name, *laptime, nowMs_());
  } catch (const StoreError& error) {
    return StoreFailed(error, notes_);
  }
  return {200, std::string(kSubmitAccepted)};
}

Reply LeaderboardHandlers::List(const QueryParams& params) const {
  const auto track = SingleParam(params, "trackname");
  if (!track || !IsValidTrackName(*track)) return Refused(400, "unknown track name");
  try {
    return {200, ListReply(pool_.Borrow()->Top(*track))};
  } catch (const StoreError& error) {
    return StoreFailed(error, notes_);
  }
}

}  // namespace leaderboard
