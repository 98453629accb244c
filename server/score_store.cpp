/*
 * Holds the pieces that do not depend on the database: Top over any store's Board, and choosing
 * and describing a database by its address string.
 */
#include "server/score_store.h"

#include "server/pg_score_store.h"
#include "server/sqlite_score_store.h"

namespace leaderboard {

std::vector<ScoreRow> ScoreStore::Top(const BoardKey& board, int limit) {
  std::vector<ScoreRow> rows;
  for (BoardRow& row : Board(board, limit)) rows.push_back(std::move(row.score));
  return rows;
}

bool IsPostgresAddress(std::string_view db) {
  return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

std::string DescribeDatabase(std::string_view db) {
  if (!IsPostgresAddress(db)) return std::string(db);
  std::string text(db);
  // user:password@ in the address part.
  const size_t authority = text.find("://") + 3;
  const size_t authorityEnd = std::min(text.find_first_of("/?", authority), text.size());
  const size_t at = text.rfind('@', authorityEnd);
  if (at != std::string::npos && at >= authority) {
    const size_t colon = text.find(':', authority);
    if (colon < at) text.replace(colon + 1, at - colon - 1, "*");
  }
  // password=... among the parameters.
  for (size_t key = text.find('?'); key != std::string::npos; key = text.find('&', key + 1)) {
    // Each parameter after "?" or "&" is checked in turn. A password value is replaced up to the
    // next "&" or the end of the text.
    if (text.compare(key + 1, 9, "password=") != 0) continue;
    const size_t value = key + 10;
    const size_t end = std::min(text.find('&', value), text.size());
    text.replace(value, end - value, "*");
  }
  return text;
}

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& db, StoreLimits limits) {
  if (IsPostgresAddress(db)) return std::make_unique<PgScoreStore>(db, limits);
  return std::make_unique<SqliteScoreStore>(db, limits);
}

}  // namespace leaderboard
