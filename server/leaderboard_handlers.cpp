/*
 * Turns query fields into Replies, checking every field before the store is touched. Each store
 * call borrows from the pool, and a StoreError becomes a refusal through StoreFailed. A run upload
 * is checked, looked up for duplicates and a kept track, then queued on the replay pool. Judge
 * later compares the verdict with the claim and stores the run, and that reply reaches the caller
 * only through the done callback.
 */
#include "server/leaderboard_handlers.h"

#include <algorithm>
#include <charconv>

#include "server/board_html.h"
#include "server/request_checks.h"
#include "server/submit_digest.h"

namespace leaderboard {

namespace {

// Parses the whole text as a decimal int within [low, high]. Empty text, a trailing character as
// in "3x", or a value out of range gives none, so "0" with low 1 is refused.
std::optional<int> SmallNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Exactly 64 lowercase hex digits; an uppercase digest is refused rather than folded.
bool IsRunDigest(std::string_view id) {
  return id.size() == 64 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

// The view points into params, so it is valid only while params lives.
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

std::optional<BoardKey> ListedBoard(const QueryParams& params, bool acceptUnverified) {
  const auto track = SingleParam(params, "trackname");
  if (!track || !IsValidTrackName(*track)) return std::nullopt;
  // board takes precedence: trackname=X&board=laps&laps=3 is X's best-lap board and laps is never
  // read, while board=races is refused.
  if (params.count("board") > 0) {
    const auto board = SingleParam(params, "board");
    if (!board || *board != "laps") return std::nullopt;
    return BoardKey::BestLaps(*track);
  }
  // Without laps, a racetype alone is refused, since it names no board.
  if (params.count("laps") == 0) {
    if (params.count("racetype") > 0) return std::nullopt;
    return acceptUnverified ? BoardKey::Unverified(*track) : BoardKey::BestLaps(*track);
  }
  // Example: laps=3 alone gives {X, 1, 3}, and laps=3&racetype=2 gives {X, 2, 3}; laps=0, laps=100
  // or racetype=3 gives none.
  const auto laps = SingleParam(params, "laps");
  const std::optional<int> lapCount = laps ? SmallNumber(*laps, 1, 99) : std::nullopt;
  std::optional<int> raceType = 1;
  if (params.count("racetype") > 0) {
    const auto type = SingleParam(params, "racetype");
    raceType = type ? SmallNumber(*type, 1, 2) : std::nullopt;
  }
  if (!lapCount || !raceType) return std::nullopt;
  return BoardKey{std::string(*track), *raceType, *lapCount};
}

LeaderboardHandlers::LeaderboardHandlers(StorePool& pool, std::string word, std::function<std::int64_t()> nowMs,
                                         SubmitLimiter* limiter, StoreFailureNotes* notes, HandlerOptions options)
    : pool_(pool),
      word_(std::move(word)),
      nowMs_(std::move(nowMs)),
      limiter_(limiter),
      notes_(notes),
      options_(options) {}

Reply LeaderboardHandlers::Submit(const QueryParams& params, const std::string& peer) const {
  if (!options_.acceptUnverified) {
    return Refused(403, "this service lists only replayed runs; the game uploads its run after a race");
  }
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
  // The digest is computed over the driver as sent, so a name padded with spaces still matches,
  // while the trimmed name is what is stored.
  if (!DigestMatches(*digest, SubmitDigest(*driver, *track, *time, word_)))
    return Refused(403, "digest does not match");
  // The limiter is asked only after every field check passes, so a malformed submit never reaches
  // it.
  if (limiter_ && !limiter_->Allow(peer)) return Refused(429, "too many submits from this address; wait a minute");
  try {
    pool_.Borrow()->Submit(*track, *name, *laptime, nowMs_());
  } catch (const StoreError& error) {
    return StoreFailed(error, notes_);
  }
  return {200, std::string(kSubmitAccepted)};
}

std::optional<Reply> LeaderboardHandlers::SubmitRun(const QueryParams& params, std::string body,
                                                    const std::string& peer, std::function<void(Reply)> done) const {
  const auto driver = SingleParam(params, "driver");
  const auto track = SingleParam(params, "trackname");
  const auto time = SingleParam(params, "laptime");
  if (!driver || !track || !time) return Refused(400, "each field once: driver trackname laptime");
  const std::optional<std::string> name = CleanDriverName(*driver);
  if (!name) return Refused(400, "driver name must be 2 to 12 visible characters");
  if (!IsValidTrackName(*track)) return Refused(400, "unknown track name");
  const std::optional<std::int64_t> claimed = ParseRaceTime(*time);
  if (!claimed) return Refused(400, "time out of range");
  // Without runbytes the whole body is the run and no track follows. Example: a 5000-byte body
  // with runbytes=4000 is a 4000-byte run and a 1000-byte track file; runbytes=6000 is refused.
  size_t runBytes = body.size();
  if (params.count("runbytes") > 0) {
    const auto split = SingleParam(params, "runbytes");
    const std::optional<int> value =
        split ? SmallNumber(*split, 1, static_cast<int>(verify::kMaxRunBytes)) : std::nullopt;
    if (!value || static_cast<size_t>(*value) > body.size()) return Refused(400, "bad runbytes");
    runBytes = static_cast<size_t>(*value);
  }
  if (body.empty()) return Refused(400, "no run in the request");
  // runBytes never exceeds body.size() here, so the subtraction cannot wrap.
  if (runBytes > verify::kMaxRunBytes || body.size() - runBytes > verify::kMaxTrackBytes) {
    return Refused(413, "run or track file too large");
  }
  if (!options_.replays) return Refused(503, "this service replays no runs");
  if (limiter_ && !limiter_->Allow(peer)) return Refused(429, "too many submits from this address; wait a minute");

  VerifiedRun claim;
  claim.track = std::string(*track);
  claim.driver = *name;
  claim.runFile = body.substr(0, runBytes);
  // The digest covers the run bytes only, so the same run sent with another track is still the
  // same run.
  claim.runDigest = Sha256Hex(claim.runFile);
  ReplayJob job{claim.runFile, body.substr(runBytes)};
  try {
    auto store = pool_.Borrow();
    // A run already stored is refused before any replay is spent on it.
    if (store->HasRun(claim.runDigest)) return Refused(409, "this run is already on the boards");
    // A player's track once kept is the one its name means: the replay
    // races on it, whatever came with the upload.
    if (const std::optional<StoredTrack> stored = store->Track(claim.track)) job.track = stored->file;
  } catch (const StoreError& error) {
    return StoreFailed(error, notes_);
  }
  claim.trackFile = job.track;
  // The callback copies claim and the claimed time and captures this, so the handlers must outlive
  // every queued replay; Judge runs wherever the pool calls it.
  const bool queued = options_.replays->Submit(std::move(job), [this, claim, claimed, done](ReplayResult result) {
    done(Judge(result, claim, *claimed));
  });
  if (!queued) return Refused(503, "busy, try later");
  // No reply now: it comes later through done.
  return std::nullopt;
}

Reply LeaderboardHandlers::Judge(const ReplayResult& result, const VerifiedRun& claim,
                                 std::int64_t claimedTime) const {
  // No verdict means the replay itself failed, not the run; its failure text becomes a 503.
  if (!result.verdict) return Refused(503, result.failure);
  const verify::Verdict& verdict = *result.verdict;
  if (!verdict.replayed) {
    // A refusal holds no comma (see reply.h).
    std::string reason = verdict.reason;
    std::replace(reason.begin(), reason.end(), ',', ';');
    return Refused(422, reason);
  }
  if (verdict.track != claim.track) return Refused(422, "the run was raced on another track");
  if (verdict.autopilot && !options_.acceptPilotRuns) {
    return Refused(422, "the computer pilot flew the player's ship in this run");
  }
  if (verdict.finishTime == 0) return Refused(422, "the player did not finish the race in this run");
  // The replayed time must equal the claimed one exactly; there is no tolerance.
  if (verdict.finishTime != claimedTime) {
    return Refused(422, "the run replays to " + FormatRaceTime(verdict.finishTime) + " and not to the time claimed");
  }
  // Race type, laps, times and track digest come from the replay, never from the upload's fields.
  VerifiedRun run = claim;
  run.raceType = verdict.raceType;
  run.laps = verdict.laps;
  run.raceTime = verdict.finishTime;
  run.bestLap = verdict.bestLap;
  run.trackDigest = verdict.trackDigest;
  // Only a track the race really ran on is kept under its name.
  if (!verdict.trackUploaded) run.trackFile.clear();
  run.setAtMs = nowMs_();
  try {
    // A run that is not the driver's best still gets the accepted text, so the game counts it as
    // submitted.
    switch (pool_.Borrow()->SubmitRun(run)) {
      case RunOutcome::kDuplicate: return Refused(409, "this run is already on the boards");
      case RunOutcome::kTrackTaken: return Refused(409, "another track of this name is on the boards");
      case RunOutcome::kNotBetter: return {200, std::string(kSubmitAccepted) + " Verified; your best stands."};
      case RunOutcome::kKept: break;
    }
  } catch (const StoreError& error) {
    return StoreFailed(error, notes_);
  }
  return {200, std::string(kSubmitAccepted) + " Verified."};
}

Reply LeaderboardHandlers::List(const QueryParams& params) const {
  const std::optional<BoardKey> board = ListedBoard(params, options_.acceptUnverified);
  if (!board) return Refused(400, "unknown track name or board");
  // runs defaults to "0"; when given, it must appear once and be exactly "0" or "1".
  const auto runs = params.count("runs") > 0 ? SingleParam(params, "runs") : std::optional<std::string_view>("0");
  if (!runs || (*runs != "0" && *runs != "1")) return Refused(400, "runs is 0 or 1");
  try {
    // Up to kListedRows rows are read and then unverified ones are dropped, so a verified-only
    // service may list fewer.
    std::vector<BoardRow> rows = pool_.Borrow()->Board(*board, kListedRows);
    std::vector<ScoreRow> listed;
    std::string withRuns;
    // Both reply forms are built in one pass. With runs=1 a row reads "Ann,61000,<id>,", and a row
    // without a run reads "Ann,61000,,".
    for (BoardRow& row : rows) {
      if (!row.verified && !options_.acceptUnverified) continue;
      withRuns.append(row.score.driver).append(",").append(std::to_string(row.score.laptime)).append(",");
      withRuns.append(row.run).append(",");
      listed.push_back(std::move(row.score));
    }
    return {200, *runs == "1" ? withRuns : ListReply(listed)};
  } catch (const StoreError& error) {
    return StoreFailed(error, notes_);
  }
}

Reply LeaderboardHandlers::RunFile(const QueryParams& params) const {
  const auto id = SingleParam(params, "id");
  // The id is checked before the store is asked, so an arbitrary string never reaches it.
  if (!id || !IsRunDigest(*id)) return Refused(400, "id must be a run's 64-digit digest");
  try {
    std::optional<std::string> file = pool_.Borrow()->RunFile(*id);
    if (!file) return Refused(404, "no such run");
    // A run never changes under its digest.
    return {200, std::move(*file), "application/octet-stream", 86400};
  } catch (const StoreError& error) {
    return StoreFailed(error, notes_);
  }
}

}  // namespace leaderboard
