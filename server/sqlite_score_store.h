#pragma once
// The leaderboard's tables in an SQLite file, in WAL mode so that lists never
// wait for a submit. A file of the first layout (one board per track, no
// runs) is brought to this one when opened: its times stay, as unverified.
#include "server/score_store.h"
#include "server/sqlite_db.h"

namespace leaderboard {

class SqliteScoreStore final : public ScoreStore {
public:
  // Opens the file, creating the tables when it is new. Throws SqliteError,
  // also when the file can only be read.
  explicit SqliteScoreStore(const std::string& path, StoreLimits limits = {});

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

private:
  // The time as the driver's on the board when better; true when kept.
  bool Keep(const BoardKey& board, std::string_view driver, std::int64_t time, std::int64_t setAtMs, bool verified,
            std::string_view run);

  SqliteDb db_;
  int rowsPerBoard_;
  SqliteStatement submit_;
  SqliteStatement trim_;
  SqliteStatement board_;
  SqliteStatement boards_;
  SqliteStatement best_;
  SqliteStatement tracks_;
  SqliteStatement runFile_;
  SqliteStatement addRun_;
  SqliteStatement track_;
  SqliteStatement addTrack_;
};

}  // namespace leaderboard
