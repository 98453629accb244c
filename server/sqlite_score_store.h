#pragma once
// The leaderboard's table in one SQLite file on this machine. The file is in
// WAL mode so that readers never wait for the writer; several processes may
// share it on one machine.
#include "server/score_store.h"
#include "server/sqlite_db.h"

namespace leaderboard {

class SqliteScoreStore final : public ScoreStore {
public:
  // Opens the file, creating the table when it is new. Throws SqliteError,
  // also when the file can only be read.
  explicit SqliteScoreStore(const std::string& path, StoreLimits limits = {});

  bool Submit(std::string_view track, std::string_view driver, std::int64_t laptime, std::int64_t setAtMs) override;
  std::vector<BoardRow> Board(std::string_view track, int limit) override;
  std::optional<std::int64_t> Best(std::string_view track, std::string_view driver) override;
  std::vector<TrackSummary> Tracks(int limit) override;

private:
  SqliteDb db_;
  int rowsPerTrack_;
  SqliteStatement submit_;
  SqliteStatement trim_;
  SqliteStatement board_;
  SqliteStatement best_;
  SqliteStatement tracks_;
};

}  // namespace leaderboard
