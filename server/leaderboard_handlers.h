#pragma once
// The service's two requests, free of any HTTP library: a submit keeps a
// driver's race time when its digest is right and its fields are sane; a
// list gives a track's top 20 as "driver,time," pairs.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class LeaderboardHandlers {
public:
  // nowMs stamps when a best time was set (equal times: the earlier first).
  // Without a limiter submits are not limited; without notes database
  // failures are only in the replies.
  LeaderboardHandlers(StorePool& pool, std::string word, std::function<std::int64_t()> nowMs,
                      SubmitLimiter* limiter = nullptr, StoreFailureNotes* notes = nullptr);

  // Fields driver, trackname, laptime, mdfive, each exactly once; peer is
  // the client's address, for the limit on submits. The digest covers the
  // fields as sent; the name is stored with spaces round it cut off.
  Reply Submit(const QueryParams& params, const std::string& peer = {}) const;
  // Field trackname, exactly once.
  Reply List(const QueryParams& params) const;

private:
  StorePool& pool_;
  std::string word_;
  std::function<std::int64_t()> nowMs_;
  SubmitLimiter* limiter_;
  StoreFailureNotes* notes_;
};

}  // namespace leaderboard
