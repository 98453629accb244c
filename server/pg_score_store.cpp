#include "server/pg_score_store.h"

#include "server/submit_digest.h"

namespace leaderboard {

namespace {

// Two instances starting at once must not both create the tables: the second
// waits for the first (a lock of the two-number kind, which never meets the
// per-track locks). The first layout's one board per track holds times
// nobody replayed: they move to the unverified boards.
constexpr const char* kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(20264, 1);"
    "CREATE TABLE IF NOT EXISTS boardtimes ("
    " trackname text COLLATE \"C\" NOT NULL,"
    " racetype integer NOT NULL,"
    " laps integer NOT NULL,"
    " driver text COLLATE \"C\" NOT NULL,"
    " time bigint NOT NULL,"
    " setat bigint NOT NULL,"
    " verified integer NOT NULL,"
    " run text NOT NULL,"
    " PRIMARY KEY (trackname, racetype, laps, driver));"
    "CREATE INDEX IF NOT EXISTS boardtimes_rank ON boardtimes (trackname, racetype, laps, time, setat, driver);"
    "CREATE TABLE IF NOT EXISTS runs ("
    " digest text PRIMARY KEY,"
    " trackname text NOT NULL,"
    " driver text NOT NULL,"
    " setat bigint NOT NULL,"
    " content text NOT NULL);"
    "CREATE TABLE IF NOT EXISTS tracks ("
    " trackname text COLLATE \"C\" PRIMARY KEY,"
    " digest text NOT NULL,"
    " setat bigint NOT NULL,"
    " content text NOT NULL);"
    "DO $$ BEGIN"
    " IF to_regclass('besttimes') IS NOT NULL THEN"
    "  INSERT INTO boardtimes SELECT trackname, 1, 0, driver, laptime, setat, 0, '' FROM besttimes"
    "   ON CONFLICT DO NOTHING;"
    "  DROP TABLE besttimes;"
    " END IF;"
    " END $$;"
    "COMMIT;";

// A transaction that rolls back unless committed.
class Transaction {
public:
  explicit Transaction(PgConnection& db) : db_(db) { db_.Execute("BEGIN"); }
  ~Transaction() {
    if (open_) {
      try {
        db_.Execute("ROLLBACK");
      } catch (const PgError&) {
        // The connection is gone; the server rolls back on its own.
      }
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() {
    open_ = false;
    db_.Execute("COMMIT");
  }

private:
  PgConnection& db_;
  bool open_ = true;
};

}  // namespace

PgScoreStore::PgScoreStore(const std::string& uri, StoreLimits limits)
    : db_(uri), rowsPerBoard_(limits.rowsPerTrack) {
  // A stuck lock or a slow disk ends as "database busy", not a hung request.
  // Each accepted time is on the server's disk before "Time submitted!".
  db_.Execute("SET statement_timeout = '5s'; SET lock_timeout = '5s'; SET synchronous_commit = on;"
              " SET client_min_messages = warning;");
  // Refused at once: a service that can list but never keep a time would
  // look healthy to every check but a submit.
  db_.Prepare("read_only", "SELECT current_setting('transaction_read_only')", {});
  if (db_.Run("read_only", {}).Text(0, 0) == "on") {
    throw PgError("the database server only allows reading", StoreFailure::kReadOnly);
  }
  db_.Execute(kSchema);
  using enum PgType;
  db_.Prepare("lock_board", "SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {kText});
  db_.Prepare("submit",
              "INSERT INTO boardtimes (trackname, racetype, laps, driver, time, setat, verified, run)"
              " VALUES ($1, $2, $3, $4, $5, $6, $7, $8)"
              " ON CONFLICT (trackname, racetype, laps, driver) DO UPDATE SET time = excluded.time,"
              " setat = excluded.setat, verified = excluded.verified, run = excluded.run"
              " WHERE excluded.time < boardtimes.time",
              {kText, kInt8, kInt8, kText, kInt8, kInt8, kInt8, kText});
  db_.Prepare("trim",
              "DELETE FROM boardtimes WHERE trackname = $1 AND racetype = $2 AND laps = $3 AND driver IN"
              " (SELECT driver FROM boardtimes WHERE trackname = $1 AND racetype = $2 AND laps = $3"
              " ORDER BY time, setat, driver OFFSET $4)",
              {kText, kInt8, kInt8, kInt8});
  db_.Prepare("board",
              "SELECT driver, time, setat, verified, run FROM boardtimes WHERE trackname = $1 AND racetype = $2"
              " AND laps = $3 ORDER BY time, setat, driver LIMIT $4",
              {kText, kInt8, kInt8, kInt8});
  db_.Prepare("boards", "SELECT DISTINCT racetype, laps FROM boardtimes WHERE trackname = $1 ORDER BY racetype, laps",
              {kText});
  db_.Prepare("best",
              "SELECT time FROM boardtimes WHERE trackname = $1 AND racetype = $2 AND laps = $3 AND driver = $4",
              {kText, kInt8, kInt8, kText});
  db_.Prepare("tracks",
              "SELECT trackname, count(DISTINCT driver), coalesce(min(CASE WHEN racetype = 0 THEN time END), 0)"
              " FROM boardtimes GROUP BY trackname ORDER BY count(DISTINCT driver) DESC, trackname LIMIT $1",
              {kInt8});
  db_.Prepare("run_file", "SELECT content FROM runs WHERE digest = $1", {kText});
  db_.Prepare("add_run", "INSERT INTO runs (digest, trackname, driver, setat, content) VALUES ($1, $2, $3, $4, $5)",
              {kText, kText, kText, kInt8, kText});
  db_.Prepare("track", "SELECT digest, content FROM tracks WHERE trackname = $1", {kText});
  db_.Prepare("add_track", "INSERT INTO tracks (trackname, digest, setat, content) VALUES ($1, $2, $3, $4)",
              {kText, kText, kInt8, kText});
}

bool PgScoreStore::Keep(const BoardKey& board, std::string_view driver, std::int64_t time, std::int64_t setAtMs,
                        bool verified, std::string_view run) {
  const std::int64_t type = board.raceType, laps = board.laps;
  bool kept = db_.Run("submit", {board.track, type, laps, driver, time, setAtMs, std::int64_t{verified ? 1 : 0}, run})
                  .Affected() > 0;
  // Only a new driver can push the board over: the one dropped is the
  // slowest, which is the new row itself when it ranks last.
  if (kept && db_.Run("trim", {board.track, type, laps, std::int64_t{rowsPerBoard_}}).Affected() > 0) {
    kept = Best(board, driver) == time;
  }
  return kept;
}

bool PgScoreStore::Submit(std::string_view track, std::string_view driver, std::int64_t laptime,
                          std::int64_t setAtMs) {
  Transaction transaction(db_);
  // Writers of one track take turns (held to the commit), so that the trim
  // sees every row another instance has just added.
  db_.Run("lock_board", {track});
  const bool kept = Keep(BoardKey::Unverified(track), driver, laptime, setAtMs, false, "");
  transaction.Commit();
  return kept;
}

RunOutcome PgScoreStore::SubmitRun(const VerifiedRun& run) {
  Transaction transaction(db_);
  // The same run always names the same track: holding the track also keeps
  // two instances from accepting one run twice.
  db_.Run("lock_board", {run.track});
  if (HasRun(run.runDigest)) return RunOutcome::kDuplicate;
  const std::optional<StoredTrack> stored = Track(run.track);
  if (stored && stored->digest != run.trackDigest) return RunOutcome::kTrackTaken;
  if (!stored && !run.trackFile.empty()) {
    db_.Run("add_track", {run.track, run.trackDigest, run.setAtMs, ToHex(run.trackFile)});
  }
  db_.Run("add_run", {run.runDigest, run.track, run.driver, run.setAtMs, ToHex(run.runFile)});
  bool kept = Keep({run.track, run.raceType, run.laps}, run.driver, run.raceTime, run.setAtMs, true, run.runDigest);
  if (run.bestLap > 0) {
    kept = Keep(BoardKey::BestLaps(run.track), run.driver, run.bestLap, run.setAtMs, true, run.runDigest) || kept;
  }
  transaction.Commit();
  return kept ? RunOutcome::kKept : RunOutcome::kNotBetter;
}

std::vector<BoardRow> PgScoreStore::Board(const BoardKey& board, int limit) {
  const PgResult result =
      db_.Run("board", {board.track, std::int64_t{board.raceType}, std::int64_t{board.laps}, std::int64_t{limit}});
  std::vector<BoardRow> rows;
  for (int i = 0; i < result.Rows(); ++i) {
    rows.push_back({{result.Text(i, 0), result.Int(i, 1)}, result.Int(i, 2), result.Int(i, 3) != 0,
                    result.Text(i, 4)});
  }
  return rows;
}

std::vector<BoardKey> PgScoreStore::Boards(std::string_view track) {
  const PgResult result = db_.Run("boards", {track});
  std::vector<BoardKey> boards;
  for (int i = 0; i < result.Rows(); ++i) {
    boards.push_back({std::string(track), static_cast<int>(result.Int(i, 0)), static_cast<int>(result.Int(i, 1))});
  }
  return boards;
}

std::optional<std::int64_t> PgScoreStore::Best(const BoardKey& board, std::string_view driver) {
  const PgResult result = db_.Run("best", {board.track, std::int64_t{board.raceType}, std::int64_t{board.laps}, driver});
  if (result.Rows() == 0) return std::nullopt;
  return result.Int(0, 0);
}

std::vector<TrackSummary> PgScoreStore::Tracks(int limit) {
  const PgResult result = db_.Run("tracks", {std::int64_t{limit}});
  std::vector<TrackSummary> tracks;
  for (int i = 0; i < result.Rows(); ++i) tracks.push_back({result.Text(i, 0), result.Int(i, 1), result.Int(i, 2)});
  return tracks;
}

std::optional<std::string> PgScoreStore::RunFile(std::string_view runDigest) {
  const PgResult result = db_.Run("run_file", {runDigest});
  if (result.Rows() == 0) return std::nullopt;
  return FromHex(result.Text(0, 0));
}

bool PgScoreStore::HasRun(std::string_view runDigest) { return db_.Run("run_file", {runDigest}).Rows() > 0; }

std::optional<StoredTrack> PgScoreStore::Track(std::string_view name) {
  const PgResult result = db_.Run("track", {name});
  if (result.Rows() == 0) return std::nullopt;
  std::optional<std::string> file = FromHex(result.Text(0, 1));
  if (!file) return std::nullopt;
  return StoredTrack{result.Text(0, 0), std::move(*file)};
}

}  // namespace leaderboard
