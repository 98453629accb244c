#pragma once
// The leaderboard's table on one SQLite connection: each driver's best race
// time per track, and a track's fastest drivers. One ScoreStore per thread
// at a time (see store_pool.h); the file is in WAL mode so that readers
// never wait for the writer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/sqlite_db.h"

namespace leaderboard {

struct ScoreRow {
  std::string driver;
  std::int64_t laptime = 0;
  bool operator==(const ScoreRow&) const = default;
};

inline constexpr int kListedRows = 20;
// What the table may grow to. Rows per track: far more than ever listed,
// and a board that one client fills with made-up names stops growing there.
// The whole file: boards are made by naming a track, so their number has no
// bound of its own; past this a submit is refused as "database full".
struct StoreLimits {
  int rowsPerTrack = 10'000;
  std::int64_t maxBytes = std::int64_t{1} << 30;
};

class ScoreStore {
public:
  // Opens the file, creating the table when it is new. Throws SqliteError,
  // also when the file can only be read.
  explicit ScoreStore(const std::string& path, StoreLimits limits = {});

  // Keeps laptime as the driver's best on the track when it beats the stored
  // one (or there is none). setAtMs orders equal times: the earlier stands
  // higher. Beyond the limit's rows per track on a track the slowest go. True
  // when it became the driver's best and was kept.
  bool Submit(std::string_view track, std::string_view driver, std::int64_t laptime, std::int64_t setAtMs);
  // The track's fastest drivers, fastest first, at most `limit`.
  std::vector<ScoreRow> Top(std::string_view track, int limit = kListedRows);
  // The driver's stored best on the track.
  std::optional<std::int64_t> Best(std::string_view track, std::string_view driver);

private:
  SqliteDb db_;
  int rowsPerTrack_;
  SqliteStatement submit_;
  SqliteStatement trim_;
  SqliteStatement top_;
  SqliteStatement best_;
};

}  // namespace leaderboard
