#include "server/sqlite_score_store.h"

#include <algorithm>

namespace leaderboard {

namespace {

SqliteDb OpenPrepared(const std::string& path, std::int64_t maxBytes) {
  SqliteDb db(path);
  // Refused at once: a service that can list but never keep a time would
  // look healthy to every check but a submit.
  db.RequireWritable(path);
  // Several connections write: a writer waits for the one ahead of it
  // instead of failing the request.
  db.Execute("PRAGMA busy_timeout = 5000;");
  db.Execute("PRAGMA journal_mode = WAL;");
  // Each accepted time reaches the disk before "Time submitted!" is sent.
  db.Execute("PRAGMA synchronous = FULL;");
  {
    SqliteStatement pageSize = db.Prepare("PRAGMA page_size");
    pageSize.Step();
    const std::int64_t pages = std::max<std::int64_t>(1, maxBytes / std::max<std::int64_t>(1, pageSize.ColumnInt(0)));
    db.Execute("PRAGMA max_page_count = " + std::to_string(pages) + ";");
  }
  db.Execute(
      "CREATE TABLE IF NOT EXISTS besttimes ("
      " trackname TEXT NOT NULL,"
      " driver TEXT NOT NULL,"
      " laptime INTEGER NOT NULL,"
      " setat INTEGER NOT NULL,"
      " PRIMARY KEY (trackname, driver)) WITHOUT ROWID;"
      "CREATE INDEX IF NOT EXISTS besttimes_rank ON besttimes (trackname, laptime, setat, driver);");
  return db;
}

// A write transaction that rolls back unless committed.
class WriteTransaction {
public:
  explicit WriteTransaction(SqliteDb& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE;"); }
  ~WriteTransaction() {
    if (open_) {
      try {
        db_.Execute("ROLLBACK;");
      } catch (const SqliteError&) {
        // SQLite has already rolled back after the failure that brought us here.
      }
    }
  }
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit() {
    db_.Execute("COMMIT;");
    open_ = false;
  }

private:
  SqliteDb& db_;
  bool open_ = true;
};

}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path, StoreLimits limits)
    : db_(OpenPrepared(path, limits.maxBytes)),
      rowsPerTrack_(limits.rowsPerTrack),
      submit_(db_.Prepare(
          "INSERT INTO besttimes (trackname, driver, laptime, setat) VALUES (?1, ?2, ?3, ?4)"
          " ON CONFLICT (trackname, driver) DO UPDATE SET laptime = excluded.laptime, setat = excluded.setat"
          " WHERE excluded.laptime < besttimes.laptime")),
      trim_(db_.Prepare(
          "DELETE FROM besttimes WHERE trackname = ?1 AND driver IN (SELECT driver FROM besttimes"
          " WHERE trackname = ?1 ORDER BY laptime, setat, driver LIMIT -1 OFFSET ?2)")),
      board_(db_.Prepare(
          "SELECT driver, laptime, setat FROM besttimes WHERE trackname = ?1 ORDER BY laptime, setat, driver"
          " LIMIT ?2")),
      best_(db_.Prepare("SELECT laptime FROM besttimes WHERE trackname = ?1 AND driver = ?2")),
      tracks_(db_.Prepare(
          "SELECT trackname, count(*), min(laptime) FROM besttimes GROUP BY trackname"
          " ORDER BY count(*) DESC, trackname LIMIT ?1")) {}

bool SqliteScoreStore::Submit(std::string_view track, std::string_view driver, std::int64_t laptime, std::int64_t setAtMs) {
  WriteTransaction transaction(db_);
  bool kept = false;
  {
    StatementUse use(submit_);
    use->Bind(1, track).Bind(2, driver).Bind(3, laptime).Bind(4, setAtMs);
    use->Step();
    kept = db_.Changes() > 0;
  }
  if (kept) {
    StatementUse use(trim_);
    use->Bind(1, track).Bind(2, std::int64_t{rowsPerTrack_});
    use->Step();
    // Only a new driver can push the board over: the one dropped is the
    // slowest, which is the new row itself when it ranks last.
    if (db_.Changes() > 0) kept = Best(track, driver) == laptime;
  }
  transaction.Commit();
  return kept;
}

std::vector<BoardRow> SqliteScoreStore::Board(std::string_view track, int limit) {
  StatementUse use(board_);
  use->Bind(1, track).Bind(2, std::int64_t{limit});
  std::vector<BoardRow> rows;
  while (use->Step()) rows.push_back({{use->ColumnText(0), use->ColumnInt(1)}, use->ColumnInt(2)});
  return rows;
}

std::vector<TrackSummary> SqliteScoreStore::Tracks(int limit) {
  StatementUse use(tracks_);
  use->Bind(1, std::int64_t{limit});
  std::vector<TrackSummary> tracks;
  while (use->Step()) tracks.push_back({use->ColumnText(0), use->ColumnInt(1), use->ColumnInt(2)});
  return tracks;
}

std::optional<std::int64_t> SqliteScoreStore::Best(std::string_view track, std::string_view driver) {
  StatementUse use(best_);
  use->Bind(1, track).Bind(2, driver);
  if (!use->Step()) return std::nullopt;
  return use->ColumnInt(0);
}

}  // namespace leaderboard
