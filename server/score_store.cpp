#include "server/score_store.h"

namespace leaderboard {

namespace {

SqliteDb OpenPrepared(const std::string& path) {
  SqliteDb db(path);
  // Several connections write: a writer waits for the one ahead of it
  // instead of failing the request.
  db.Execute("PRAGMA busy_timeout = 5000;");
  db.Execute("PRAGMA journal_mode = WAL;");
  // Each accepted time reaches the disk before "Time submitted!" is sent.
  db.Execute("PRAGMA synchronous = FULL;");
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

}  // namespace

ScoreStore::ScoreStore(const std::string& path)
    : db_(OpenPrepared(path)),
      submit_(db_.Prepare(
          "INSERT INTO besttimes (trackname, driver, laptime, setat) VALUES (?1, ?2, ?3, ?4)"
          " ON CONFLICT (trackname, driver) DO UPDATE SET laptime = excluded.laptime, setat = excluded.setat"
          " WHERE excluded.laptime < besttimes.laptime")),
      top_(db_.Prepare(
          "SELECT driver, laptime FROM besttimes WHERE trackname = ?1 ORDER BY laptime, setat, driver LIMIT ?2")),
      best_(db_.Prepare("SELECT laptime FROM besttimes WHERE trackname = ?1 AND driver = ?2")) {}

bool ScoreStore::Submit(std::string_view track, std::string_view driver, std::int64_t laptime, std::int64_t setAtMs) {
  StatementUse use(submit_);
  use->Bind(1, track).Bind(2, driver).Bind(3, laptime).Bind(4, setAtMs);
  use->Step();
  return db_.Changes() > 0;
}

std::vector<ScoreRow> ScoreStore::Top(std::string_view track, int limit) {
  StatementUse use(top_);
  use->Bind(1, track).Bind(2, std::int64_t{limit});
  std::vector<ScoreRow> rows;
  while (use->Step()) rows.push_back({use->ColumnText(0), use->ColumnInt(1)});
  return rows;
}

std::optional<std::int64_t> ScoreStore::Best(std::string_view track, std::string_view driver) {
  StatementUse use(best_);
  use->Bind(1, track).Bind(2, driver);
  if (!use->Step()) return std::nullopt;
  return use->ColumnInt(0);
}

}  // namespace leaderboard
