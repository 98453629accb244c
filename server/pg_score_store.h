#pragma once
// The leaderboard's tables in a PostgreSQL database, which any number of
// service instances may share: a submit runs in one transaction that holds
// its track's boards for itself, so boards stay right whichever instance
// writes. The tables are the SQLite store's, column for column, and names
// sort by their bytes in both, so the two give the same boards. A database
// of the first layout is brought to this one when a service starts on it.
#include "server/pg_db.h"
#include "server/score_store.h"

namespace leaderboard {

class PgScoreStore final : public ScoreStore {
public:
  // uri: libpq's connection URI. Creates the table when missing. Throws
  // PgError, also when the server only lets us read.
  explicit PgScoreStore(const std::string& uri, StoreLimits limits = {});

  using ScoreStore::Best;
  using ScoreStore::Board;
  bool Submit(std::string_view track, std::string_view driver, std::int64_t laptime, std::int64_t setAtMs) override;
  RunOutcome SubmitRun(const VerifiedRun& run) override;
  std::vector<BoardRow> Board(const BoardKey& board, int limit) override;
  std::vector<BoardKey> Boards(std::string_view track) override;
  std::optional<std::int64_t> Best(const BoardKey& board, std::string_view driver) override;
  std::vector<TrackSummary> Tracks(int limit) override;
  std::optional<std::string> RunFile(std::string_view runDigest) override;
  bool HasRun(std::string_view runDigest) override;
  std::optional<StoredTrack> Track(std::string_view name) override;
  bool Usable() const override { return db_.Usable(); }

private:
  // Inside a transaction holding the track's lock: the time as the driver's
  // on the board when better; true when kept.
  bool Keep(const BoardKey& board, std::string_view driver, std::int64_t time, std::int64_t setAtMs, bool verified,
            std::string_view run);

  PgConnection db_;
  int rowsPerBoard_;
};

}  // namespace leaderboard
