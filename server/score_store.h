#pragma once
// The leaderboard's tables, whichever database keeps them: boards of each
// driver's best time, the runs behind verified times (each accepted once)
// and the tracks players uploaded with their runs. A track has a board per
// race type and lap count, and one of best laps. One ScoreStore is one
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

// A row as the board page shows it: also when the time was set, whether the
// service replayed it, and the run behind it ("" for none).
struct BoardRow {
  ScoreRow score;
  std::int64_t setAtMs = 0;
  bool verified = false;
  std::string run;
};

// Which board: a track's races of one type and lap count, or its best laps.
// Times of the old, unverified submit name no lap count: laps 0 of race
// type 1.
struct BoardKey {
  std::string track;
  int raceType = 1;  // 1 race, 2 tournament race; 0 the best laps
  int laps = 0;
  static BoardKey BestLaps(std::string_view track) { return {std::string(track), 0, 0}; }
  static BoardKey Unverified(std::string_view track) { return {std::string(track), 1, 0}; }
  bool IsBestLaps() const { return raceType == 0; }
  bool operator==(const BoardKey&) const = default;
};

// A run the service replayed, with the times the replay made. runDigest is
// the SHA-256 of the run file (hex), which makes the same run known again;
// track, when given, is a player's track the run was raced on, kept by its
// name from then on.
struct VerifiedRun {
  std::string track;
  int raceType = 1;
  int laps = 3;
  std::string driver;
  std::int64_t raceTime = 0;
  std::int64_t bestLap = 0;  // 0: none
  std::int64_t setAtMs = 0;
  std::string runDigest;
  std::string runFile;  // the file's bytes
  std::string trackDigest;
  std::string trackFile;  // "" when the track is the service's own
};

enum class RunOutcome {
  kKept,        // a better time of the driver on one of its boards, or a new one
  kNotBetter,   // stored, but the driver's times on the boards stand
  kDuplicate,   // that run was accepted before
  kTrackTaken,  // another track of that name is on the boards
};

struct StoredTrack {
  std::string digest;
  std::string file;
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

  // An unverified time (the old submit, on a private server): kept as the
  // driver's best on the track's unverified board when it beats the stored
  // one (or there is none). setAtMs orders equal times: the earlier stands
  // higher. Beyond the limit's rows per board the slowest go. True when it
  // became the driver's best and was kept. Writers of one track wait for
  // each other, also across service instances.
  virtual bool Submit(std::string_view track, std::string_view driver, std::int64_t laptime,
                      std::int64_t setAtMs) = 0;
  // A replayed run, in one transaction: the run is remembered, its race
  // time goes to its race board and its best lap to the best-lap board, each
  // only when better than the driver's time there.
  virtual RunOutcome SubmitRun(const VerifiedRun& run) = 0;
  // The board's fastest drivers, fastest first (equal times: set earlier
  // first, then by name), at most `limit`.
  virtual std::vector<BoardRow> Board(const BoardKey& board, int limit) = 0;
  // The boards of a track that have times: best laps first, then by race
  // type and lap count.
  virtual std::vector<BoardKey> Boards(std::string_view track) = 0;
  // The driver's stored best on the board.
  virtual std::optional<std::int64_t> Best(const BoardKey& board, std::string_view driver) = 0;
  // Tracks with times, the most drivers first (then by name), at most
  // `limit`; best is the track's best lap (0: only unverified times).
  virtual std::vector<TrackSummary> Tracks(int limit) = 0;
  // A run file accepted before, by its digest.
  virtual std::optional<std::string> RunFile(std::string_view runDigest) = 0;
  virtual bool HasRun(std::string_view runDigest) = 0;
  // A player's track kept with a run.
  virtual std::optional<StoredTrack> Track(std::string_view name) = 0;
  // False once the connection is lost; the pool then opens a new one.
  virtual bool Usable() const { return true; }

  // Board without the dates; by track name alone, the unverified board.
  std::vector<ScoreRow> Top(const BoardKey& board, int limit = kListedRows);
  std::vector<ScoreRow> Top(std::string_view track, int limit = kListedRows) {
    return Top(BoardKey::Unverified(track), limit);
  }
  std::vector<BoardRow> Board(std::string_view track, int limit) { return Board(BoardKey::Unverified(track), limit); }
  std::optional<std::int64_t> Best(std::string_view track, std::string_view driver) {
    return Best(BoardKey::Unverified(track), driver);
  }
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
