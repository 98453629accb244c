#pragma once
// The service's requests, free of any HTTP library: a run upload, replayed
// and kept when it reproduces the time claimed for it; the old submit of a
// bare time, kept (as unverified) only on a service that accepts those; a
// list of a board's top 20 as "driver,time," pairs; a kept run's file.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/replay_pool.h"
#include "server/reply.h"
#include "server/score_store.h"
#include "server/store_failure.h"
#include "server/store_pool.h"
#include "server/submit_limiter.h"

namespace leaderboard {

using QueryParams = std::multimap<std::string, std::string>;

// A field given exactly once; a repeated one is refused rather than guessed.
std::optional<std::string_view> SingleParam(const QueryParams& params, const std::string& key);
// The refusal for a failed store, noted once per kind when notes are given.
Reply StoreFailed(const StoreError& error, StoreFailureNotes* notes);

// The game counts a submit as accepted when the reply contains this.
inline constexpr std::string_view kSubmitAccepted = "Time submitted!";

// Every field followed by a comma: "Ann,61000,Bob,62500,"; "" for no rows.
std::string ListReply(const std::vector<ScoreRow>& rows);

// The largest run upload: the run and a track file with it.
inline constexpr size_t kMaxUploadBytes = verify::kMaxRunBytes + verify::kMaxTrackBytes;

struct HandlerOptions {
  // A private server's choice: the old submit of a bare time puts it on the
  // track's unverified board, and lists without a lap count show that board.
  bool acceptUnverified = false;
  // Runs the computer pilot flew for the player (the game's debug pilot):
  // for tests and private servers only.
  bool acceptPilotRuns = false;
  // Without replays every run upload is refused.
  ReplayPool* replays = nullptr;
};

class LeaderboardHandlers {
public:
  // nowMs stamps when a best time was set (equal times: the earlier first).
  // Without a limiter submits are not limited; without notes database
  // failures are only in the replies.
  LeaderboardHandlers(StorePool& pool, std::string word, std::function<std::int64_t()> nowMs,
                      SubmitLimiter* limiter = nullptr, StoreFailureNotes* notes = nullptr,
                      HandlerOptions options = {});

  // The old submit: fields driver, trackname, laptime, mdfive, each exactly
  // once; peer is the client's address, for the limit on submits. The
  // digest covers the fields as sent (and its word ships with every game,
  // so it proves nothing); the name is stored with spaces round it cut off.
  // Refused unless the service accepts unverified times.
  Reply Submit(const QueryParams& params, const std::string& peer = {}) const;
  // A run upload: fields driver, trackname and laptime (the race time the
  // game showed) each once, and runbytes when a track file follows the run
  // in the body. Refused at once when something is plainly wrong or the
  // replays are busy (the reply); else replayed, and `done` gets the reply
  // (on a replay thread) and none is returned.
  std::optional<Reply> SubmitRun(const QueryParams& params, std::string body, const std::string& peer,
                                 std::function<void(Reply)> done) const;
  // Field trackname, exactly once; laps and racetype (default 1) name a
  // race board, board=laps the best-lap board. Without either: the
  // unverified board on a service that accepts those, else the best laps.
  // With runs=1 each row has a third field, the id of its run ("" for none),
  // for the game to fetch a time's run as a ghost.
  Reply List(const QueryParams& params) const;
  // Field id: a kept run's digest. The run file's bytes.
  Reply RunFile(const QueryParams& params) const;

private:
  Reply Judge(const ReplayResult& result, const VerifiedRun& claim, std::int64_t claimedTime) const;

  StorePool& pool_;
  std::string word_;
  std::function<std::int64_t()> nowMs_;
  SubmitLimiter* limiter_;
  StoreFailureNotes* notes_;
  HandlerOptions options_;
};

// The board a list request names, or none when its fields are not sane.
std::optional<BoardKey> ListedBoard(const QueryParams& params, bool acceptUnverified);

}  // namespace leaderboard
