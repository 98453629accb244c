#pragma once
// The leaderboard's table in a PostgreSQL database, which any number of
// service instances may share: a submit runs in one transaction that holds
// its track's board for itself, so boards stay right whichever instance
// writes. The table is the SQLite store's, column for column, and names sort
// by their bytes in both, so the two give the same boards.
#include "server/pg_db.h"
#include "server/score_store.h"

namespace leaderboard {

class PgScoreStore final : public ScoreStore {
public:
  // uri: libpq's connection URI. Creates the table when missing. Throws
  // PgError, also when the server only lets us read.
  explicit PgScoreStore(const std::string& uri, StoreLimits limits = {});

  bool Submit(std::string_view track, std::string_view driver, std::int64_t laptime, std::int64_t setAtMs) override;
  std::vector<BoardRow> Board(std::string_view track, int limit) override;
  std::optional<std::int64_t> Best(std::string_view track, std::string_view driver) override;
  std::vector<TrackSummary> Tracks(int limit) override;
  bool Usable() const override { return db_.Usable(); }

private:
  PgConnection db_;
  int rowsPerTrack_;
};

}  // namespace leaderboard
