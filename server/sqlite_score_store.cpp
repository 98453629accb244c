/*
 * Keeps leaderboard times, replayed run files and uploaded track files in one SQLite file. Each
 * board is the set of rows sharing trackname, racetype and laps, with one best time per driver.
 * OpenPrepared configures the connection, creates the tables and carries an old besttimes table
 * over; the constructor then compiles every statement once for reuse. Writes run inside a
 * WriteTransaction, so an upsert, its trim and any run or track rows commit together or not at
 * all. Keep is the path that stores a time and trims the board, and StatementUse resets each
 * statement when its scope ends.
 */
#include "server/sqlite_score_store.h"

#include <algorithm>

#include "server/submit_digest.h"

namespace leaderboard {

namespace {

// Every statement uses IF NOT EXISTS, so running this on each open leaves an existing file
// unchanged. The rank index follows the (trackname, racetype, laps, time, setat, driver) order
// that the board and trim queries sort one board by.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS boardtimes ("
    " trackname TEXT NOT NULL,"
    " racetype INTEGER NOT NULL,"
    " laps INTEGER NOT NULL,"
    " driver TEXT NOT NULL,"
    " time INTEGER NOT NULL,"
    " setat INTEGER NOT NULL,"
    " verified INTEGER NOT NULL,"
    " run TEXT NOT NULL,"
    " PRIMARY KEY (trackname, racetype, laps, driver)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS boardtimes_rank ON boardtimes (trackname, racetype, laps, time, setat, driver);"
    "CREATE TABLE IF NOT EXISTS runs ("
    " digest TEXT PRIMARY KEY,"
    " trackname TEXT NOT NULL,"
    " driver TEXT NOT NULL,"
    " setat INTEGER NOT NULL,"
    " content TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS tracks ("
    " trackname TEXT PRIMARY KEY,"
    " digest TEXT NOT NULL,"
    " setat INTEGER NOT NULL,"
    " content TEXT NOT NULL) WITHOUT ROWID;";

// The first layout's one board per track holds times nobody replayed: they
// move to the unverified boards.
constexpr const char* kMoveFirstLayout =
    "INSERT OR IGNORE INTO boardtimes SELECT trackname, 1, 0, driver, laptime, setat, 0, '' FROM besttimes;"
    "DROP TABLE besttimes;";

// A write transaction that rolls back unless committed.
class WriteTransaction {
public:
  // BEGIN IMMEDIATE takes the write lock at the start, so another connection's write cannot
  // overtake checks made inside the transaction, such as HasRun in SubmitRun, before this one
  // commits.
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
  // open_ turns false only after COMMIT returns; if COMMIT throws, the destructor still issues
  // ROLLBACK.
  void Commit() {
    db_.Execute("COMMIT;");
    open_ = false;
  }

private:
  SqliteDb& db_;
  bool open_ = true;
};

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
    // Turns the byte limit into pages: with maxBytes 10485760 and a 4096-byte page this gives 2560
    // pages. A result below one becomes one, and a page size read as zero divides by one instead.
    const std::int64_t pages = std::max<std::int64_t>(1, maxBytes / std::max<std::int64_t>(1, pageSize.ColumnInt(0)));
    db.Execute("PRAGMA max_page_count = " + std::to_string(pages) + ";");
  }
  // Schema creation and the move from the first layout share one transaction, so a failure leaves
  // the file as it was before this open.
  WriteTransaction transaction(db);
  db.Execute(kSchema);
  bool firstLayout = false;
  {
    // count(*) always yields exactly one row, so the Step below needs no check.
    SqliteStatement old = db.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'besttimes'");
    old.Step();
    firstLayout = old.ColumnInt(0) > 0;
  }
  if (firstLayout) db.Execute(kMoveFirstLayout);
  transaction.Commit();
  return db;
}

}  // namespace

// Members are initialised in declaration order, so db_ is opened and migrated before any statement
// is prepared against the new tables.
SqliteScoreStore::SqliteScoreStore(const std::string& path, StoreLimits limits)
    : db_(OpenPrepared(path, limits.maxBytes)),
      rowsPerBoard_(limits.rowsPerTrack),
      submit_(db_.Prepare(
          "INSERT INTO boardtimes (trackname, racetype, laps, driver, time, setat, verified, run)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"
          " ON CONFLICT (trackname, racetype, laps, driver) DO UPDATE SET time = excluded.time,"
          " setat = excluded.setat, verified = excluded.verified, run = excluded.run"
          " WHERE excluded.time < boardtimes.time")),
      trim_(db_.Prepare(
          "DELETE FROM boardtimes WHERE trackname = ?1 AND racetype = ?2 AND laps = ?3 AND driver IN"
          " (SELECT driver FROM boardtimes WHERE trackname = ?1 AND racetype = ?2 AND laps = ?3"
          " ORDER BY time, setat, driver LIMIT -1 OFFSET ?4)")),
      board_(db_.Prepare(
          "SELECT driver, time, setat, verified, run FROM boardtimes WHERE trackname = ?1 AND racetype = ?2"
          " AND laps = ?3 ORDER BY time, setat, driver LIMIT ?4")),
      boards_(db_.Prepare(
          "SELECT DISTINCT racetype, laps FROM boardtimes WHERE trackname = ?1 ORDER BY racetype, laps")),
      best_(db_.Prepare(
          "SELECT time FROM boardtimes WHERE trackname = ?1 AND racetype = ?2 AND laps = ?3 AND driver = ?4")),
      tracks_(db_.Prepare(
          "SELECT trackname, count(DISTINCT driver), coalesce(min(CASE WHEN racetype = 0 THEN time END), 0)"
          " FROM boardtimes GROUP BY trackname ORDER BY count(DISTINCT driver) DESC, trackname LIMIT ?1")),
      runFile_(db_.Prepare("SELECT content FROM runs WHERE digest = ?1")),
      addRun_(db_.Prepare("INSERT INTO runs (digest, trackname, driver, setat, content) VALUES (?1, ?2, ?3, ?4, ?5)")),
      track_(db_.Prepare("SELECT digest, content FROM tracks WHERE trackname = ?1")),
      addTrack_(db_.Prepare("INSERT INTO tracks (trackname, digest, setat, content) VALUES (?1, ?2, ?3, ?4)")) {}

// The upsert's WHERE excluded.time < boardtimes.time leaves a row untouched for an equal or slower
// time. With 61000 stored, 60500 replaces it and Changes() is 1; 61000 changes nothing, so kept
// stays false and no trim runs.
bool SqliteScoreStore::Keep(const BoardKey& board, std::string_view driver, std::int64_t time, std::int64_t setAtMs,
                            bool verified, std::string_view run) {
  bool kept = false;
  {
    StatementUse use(submit_);
    use->Bind(1, board.track).Bind(2, std::int64_t{board.raceType}).Bind(3, std::int64_t{board.laps});
    use->Bind(4, driver).Bind(5, time).Bind(6, setAtMs).Bind(7, std::int64_t{verified ? 1 : 0}).Bind(8, run);
    use->Step();
    kept = db_.Changes() > 0;
  }
  if (kept) {
    StatementUse use(trim_);
    use->Bind(1, board.track).Bind(2, std::int64_t{board.raceType}).Bind(3, std::int64_t{board.laps});
    use->Bind(4, std::int64_t{rowsPerBoard_});
    // LIMIT -1 OFFSET ?4 selects every driver ranked after the first rowsPerBoard_. With 100
    // allowed and 101 rows, only the 101st in time, setat, driver order is deleted, so among equal
    // times the later setat goes.
    use->Step();
    // Only a new driver can push the board over: the one dropped is the
    // slowest, which is the new row itself when it ranks last.
    if (db_.Changes() > 0) kept = Best(board, driver) == time;
  }
  return kept;
}

bool SqliteScoreStore::Submit(std::string_view track, std::string_view driver, std::int64_t laptime,
                              std::int64_t setAtMs) {
  // The upsert and the trim commit together; on an exception the transaction's destructor rolls
  // both back.
  WriteTransaction transaction(db_);
  const bool kept = Keep(BoardKey::Unverified(track), driver, laptime, setAtMs, false, "");
  transaction.Commit();
  return kept;
}

RunOutcome SqliteScoreStore::SubmitRun(const VerifiedRun& run) {
  WriteTransaction transaction(db_);
  // Returning early leaves the transaction uncommitted, so its destructor rolls back; nothing has
  // been written at either early return.
  if (HasRun(run.runDigest)) return RunOutcome::kDuplicate;
  const std::optional<StoredTrack> stored = Track(run.track);
  // A name already stored with another digest is refused. With no stored track and no uploaded
  // file, no tracks row is written and the run still proceeds.
  if (stored && stored->digest != run.trackDigest) return RunOutcome::kTrackTaken;
  if (!stored && !run.trackFile.empty()) {
    StatementUse use(addTrack_);
    // Files go into TEXT columns as hexadecimal; RunFile and Track decode them with FromHex.
    use->Bind(1, run.track).Bind(2, run.trackDigest).Bind(3, run.setAtMs).Bind(4, ToHex(run.trackFile));
    use->Step();
  }
  {
    StatementUse use(addRun_);
    use->Bind(1, run.runDigest).Bind(2, run.track).Bind(3, run.driver).Bind(4, run.setAtMs).Bind(5, ToHex(run.runFile));
    use->Step();
  }
  bool kept = Keep({run.track, run.raceType, run.laps}, run.driver, run.raceTime, run.setAtMs, true, run.runDigest);
  if (run.bestLap > 0) {
    // Keep comes before ||, so the best-lap board is written even when the race time was already
    // kept.
    kept = Keep(BoardKey::BestLaps(run.track), run.driver, run.bestLap, run.setAtMs, true, run.runDigest) || kept;
  }
  transaction.Commit();
  // kKept when either board took the time.
  return kept ? RunOutcome::kKept : RunOutcome::kNotBetter;
}

// Ties in time go to the earlier setat, then to the driver name. limit caps the rows returned, not
// the rows stored.
std::vector<BoardRow> SqliteScoreStore::Board(const BoardKey& board, int limit) {
  StatementUse use(board_);
  use->Bind(1, board.track).Bind(2, std::int64_t{board.raceType}).Bind(3, std::int64_t{board.laps});
  use->Bind(4, std::int64_t{limit});
  std::vector<BoardRow> rows;
  while (use->Step()) {
    rows.push_back({{use->ColumnText(0), use->ColumnInt(1)}, use->ColumnInt(2), use->ColumnInt(3) != 0,
                    use->ColumnText(4)});
  }
  return rows;
}

std::vector<BoardKey> SqliteScoreStore::Boards(std::string_view track) {
  StatementUse use(boards_);
  use->Bind(1, track);
  std::vector<BoardKey> boards;
  while (use->Step()) {
    boards.push_back({std::string(track), static_cast<int>(use->ColumnInt(0)), static_cast<int>(use->ColumnInt(1))});
  }
  return boards;
}

// Each track is summarised by the distinct drivers across all its boards and its fastest racetype
// 0 time, or 0 when it has none. Tracks with the most drivers come first, and names break ties.
std::vector<TrackSummary> SqliteScoreStore::Tracks(int limit) {
  StatementUse use(tracks_);
  use->Bind(1, std::int64_t{limit});
  std::vector<TrackSummary> tracks;
  while (use->Step()) tracks.push_back({use->ColumnText(0), use->ColumnInt(1), use->ColumnInt(2)});
  return tracks;
}

// None when the driver has no row on that board, as after Keep's trim removed it.
std::optional<std::int64_t> SqliteScoreStore::Best(const BoardKey& board, std::string_view driver) {
  StatementUse use(best_);
  use->Bind(1, board.track).Bind(2, std::int64_t{board.raceType}).Bind(3, std::int64_t{board.laps}).Bind(4, driver);
  if (!use->Step()) return std::nullopt;
  return use->ColumnInt(0);
}

std::optional<std::string> SqliteScoreStore::RunFile(std::string_view runDigest) {
  StatementUse use(runFile_);
  use->Bind(1, runDigest);
  if (!use->Step()) return std::nullopt;
  // None both when no run has this digest and when its stored content is not valid hexadecimal.
  return FromHex(use->ColumnText(0));
}

// Shares runFile_ with RunFile but only checks that a row exists, without decoding it.
bool SqliteScoreStore::HasRun(std::string_view runDigest) {
  StatementUse use(runFile_);
  use->Bind(1, runDigest);
  return use->Step();
}

std::optional<StoredTrack> SqliteScoreStore::Track(std::string_view name) {
  StatementUse use(track_);
  use->Bind(1, name);
  if (!use->Step()) return std::nullopt;
  std::optional<std::string> file = FromHex(use->ColumnText(1));
  // A stored track whose content is not valid hexadecimal is reported as absent.
  if (!file) return std::nullopt;
  return StoredTrack{use->ColumnText(0), std::move(*file)};
}

}  // namespace leaderboard
