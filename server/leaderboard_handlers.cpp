#include "server/leaderboard_handlers.h"

#include <optional>

#include "server/request_checks.h"
#include "server/submit_digest.h"

namespace leaderboard {

namespace {

// A field given exactly once; a repeated one is refused rather than guessed.
std::optional<std::string_view> Single(const QueryParams& params, const std::string& key) {
  const auto [first, last] = params.equal_range(key);
  if (first == last || std::next(first) != last) return std::nullopt;
  return std::string_view(first->second);
}

// Refusal texts hold no comma, so a game reading one as a list finds no rows.
Reply Refused(int status, std::string_view why) { return {status, "Refused: " + std::string(why)}; }

}  // namespace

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

Reply LeaderboardHandlers::StoreFailed(const SqliteError& error) const {
  const StoreFailure failure = ClassifyStoreFailure(error);
  if (notes_) notes_->Note(failure, error);
  return Refused(StoreFailureStatus(failure), StoreFailureReason(failure));
}

Reply LeaderboardHandlers::Submit(const QueryParams& params, const std::string& peer) const {
  const auto driver = Single(params, "driver");
  const auto track = Single(params, "trackname");
  const auto time = Single(params, "laptime");
  const auto digest = Single(params, "mdfive");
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
  } catch (const SqliteError& error) {
    return StoreFailed(error);
  }
  return {200, std::string(kSubmitAccepted)};
}

Reply LeaderboardHandlers::List(const QueryParams& params) const {
  const auto track = Single(params, "trackname");
  if (!track || !IsValidTrackName(*track)) return Refused(400, "unknown track name");
  try {
    return {200, ListReply(pool_.Borrow()->Top(*track))};
  } catch (const SqliteError& error) {
    return StoreFailed(error);
  }
}

}  // namespace leaderboard
