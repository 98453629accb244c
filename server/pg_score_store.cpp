#include "server/pg_score_store.h"

namespace leaderboard {

namespace {

// Two instances starting at once must not both create the table: the second
// waits for the first (a lock of the two-number kind, which never meets the
// per-track locks).
constexpr const char* kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(20264, 1);"
    "CREATE TABLE IF NOT EXISTS besttimes ("
    " trackname text COLLATE \"C\" NOT NULL,"
    " driver text COLLATE \"C\" NOT NULL,"
    " laptime bigint NOT NULL,"
    " setat bigint NOT NULL,"
    " PRIMARY KEY (trackname, driver));"
    "CREATE INDEX IF NOT EXISTS besttimes_rank ON besttimes (trackname, laptime, setat, driver);"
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
    : db_(uri), rowsPerTrack_(limits.rowsPerTrack) {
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
              "INSERT INTO besttimes (trackname, driver, laptime, setat) VALUES ($1, $2, $3, $4)"
              " ON CONFLICT (trackname, driver) DO UPDATE SET laptime = excluded.laptime, setat = excluded.setat"
              " WHERE excluded.laptime < besttimes.laptime",
              {kText, kText, kInt8, kInt8});
  db_.Prepare("trim",
              "DELETE FROM besttimes WHERE trackname = $1 AND driver IN (SELECT driver FROM besttimes"
              " WHERE trackname = $1 ORDER BY laptime, setat, driver OFFSET $2)",
              {kText, kInt8});
  db_.Prepare("board",
              "SELECT driver, laptime, setat FROM besttimes WHERE trackname = $1 ORDER BY laptime, setat, driver"
              " LIMIT $2",
              {kText, kInt8});
  db_.Prepare("best", "SELECT laptime FROM besttimes WHERE trackname = $1 AND driver = $2", {kText, kText});
  db_.Prepare("tracks",
              "SELECT trackname, count(*), min(laptime) FROM besttimes GROUP BY trackname"
              " ORDER BY count(*) DESC, trackname LIMIT $1",
              {kInt8});
}

bool PgScoreStore::Submit(std::string_view track, std::string_view driver, std::int64_t laptime,
                          std::int64_t setAtMs) {
  Transaction transaction(db_);
  // Writers of one board take turns (held to the commit), so that the trim
  // below sees every row another instance has just added.
  db_.Run("lock_board", {track});
  bool kept = db_.Run("submit", {track, driver, laptime, setAtMs}).Affected() > 0;
  // Only a new driver can push the board over: the one dropped is the
  // slowest, which is the new row itself when it ranks last.
  if (kept && db_.Run("trim", {track, std::int64_t{rowsPerTrack_}}).Affected() > 0) {
    kept = Best(track, driver) == laptime;
  }
  transaction.Commit();
  return kept;
}

std::vector<BoardRow> PgScoreStore::Board(std::string_view track, int limit) {
  const PgResult result = db_.Run("board", {track, std::int64_t{limit}});
  std::vector<BoardRow> rows;
  for (int i = 0; i < result.Rows(); ++i) rows.push_back({{result.Text(i, 0), result.Int(i, 1)}, result.Int(i, 2)});
  return rows;
}

std::optional<std::int64_t> PgScoreStore::Best(std::string_view track, std::string_view driver) {
  const PgResult result = db_.Run("best", {track, driver});
  if (result.Rows() == 0) return std::nullopt;
  return result.Int(0, 0);
}

std::vector<TrackSummary> PgScoreStore::Tracks(int limit) {
  const PgResult result = db_.Run("tracks", {std::int64_t{limit}});
  std::vector<TrackSummary> tracks;
  for (int i = 0; i < result.Rows(); ++i) tracks.push_back({result.Text(i, 0), result.Int(i, 1), result.Int(i, 2)});
  return tracks;
}

}  // namespace leaderboard
