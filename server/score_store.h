#pragma once
// The leaderboard's table, whichever database keeps it: each driver's best
// race time per track, and a track's fastest drivers. One ScoreStore is one
// connection, used by one thread at a time (see store_pool.h). SQLite keeps
// it in a file on this machine; PostgreSQL lets several instances of the
// service share it. Failures throw StoreError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store_error.h"

namespace leaderboard {

struct ScoreRow {
  std::string driver;
  std::int64_t laptime = 0;
  bool operator==(const ScoreRow&) const = default;
};

// A row as the board page shows it: also when the time was set.
struct BoardRow {
  ScoreRow score;
  std::int64_t setAtMs = 0;
};

struct TrackSummary {
  std::string track;
  std::int64_t drivers = 0;
  std::int64_t best = 0;
  bool operator==(const TrackSummary&) const = default;
};

inline constexpr int kListedRows = 20;
// What the table may grow to. Rows per track: far more than ever listed,
// and a board that one client fills with made-up names stops growing there.
// The whole file (SQLite only; a PostgreSQL server has its own quotas):
// boards are made by naming a track, so their number has no bound of its
// own; past this a submit is refused as "database full".
struct StoreLimits {
  int rowsPerTrack = 10'000;
  std::int64_t maxBytes = std::int64_t{1} << 30;
};

class ScoreStore {
public:
  virtual ~ScoreStore() = default;

  // Keeps laptime as the driver's best on the track when it beats the stored
  // one (or there is none). setAtMs orders equal times: the earlier stands
  // higher. Beyond the limit's rows per track on a track the slowest go. True
  // when it became the driver's best and was kept. Writers of one track wait
  // for each other, also across service instances.
  virtual bool Submit(std::string_view track, std::string_view driver, std::int64_t laptime,
                      std::int64_t setAtMs) = 0;
  // The track's fastest drivers, fastest first (equal times: set earlier
  // first, then by name), at most `limit`.
  virtual std::vector<BoardRow> Board(std::string_view track, int limit) = 0;
  // The driver's stored best on the track.
  virtual std::optional<std::int64_t> Best(std::string_view track, std::string_view driver) = 0;
  // Tracks with times, the most drivers first (then by name), at most `limit`.
  virtual std::vector<TrackSummary> Tracks(int limit) = 0;
  // False once the connection is lost; the pool then opens a new one.
  virtual bool Usable() const { return true; }

  // Board without the dates.
  std::vector<ScoreRow> Top(std::string_view track, int limit = kListedRows);
};

// "postgresql://..." or "postgres://..." (libpq's connection URI) names a
// PostgreSQL database; anything else is an SQLite file, created when missing.
bool IsPostgresAddress(std::string_view db);
// The database's name fit for a log line: a password in it shown as "*".
std::string DescribeDatabase(std::string_view db);
// Opens a store and makes its table when new. Throws StoreError, also when
// the database can only be read.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& db, StoreLimits limits = {});

}  // namespace leaderboard
