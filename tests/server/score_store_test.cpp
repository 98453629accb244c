#include <gtest/gtest.h>

#include "server/leaderboard_handlers.h"
#include "server/score_store.h"
#include "server/sqlite_db.h"
#include "server/sqlite_score_store.h"
#include "server/pg_db.h"
#include "server/submit_digest.h"
#include "tests/server/store_kinds.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace leaderboard;
using servertest::StoreKind;

class ScoreStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
  servertest::TestDatabase db_{GetParam()};
  std::unique_ptr<ScoreStore> store_ = OpenScoreStore(db_.Db());
};

TEST_P(ScoreStoreTest, KeepsEachDriversBestPerTrack) {
  EXPECT_TRUE(store_->Submit("Lazcon", "Ann", 62000, 1));
  EXPECT_FALSE(store_->Submit("Lazcon", "Ann", 63000, 2));  // slower: the best stays
  EXPECT_FALSE(store_->Submit("Lazcon", "Ann", 62000, 3));  // equal: the first stays
  EXPECT_EQ(store_->Best("Lazcon", "Ann"), 62000);
  EXPECT_TRUE(store_->Submit("Lazcon", "Ann", 61000, 4));
  EXPECT_EQ(store_->Best("Lazcon", "Ann"), 61000);
  // Other tracks and other spellings are other entries.
  EXPECT_TRUE(store_->Submit("Narp", "Ann", 90000, 5));
  EXPECT_TRUE(store_->Submit("Lazcon", "ann", 70000, 6));
  EXPECT_EQ(store_->Best("Lazcon", "Ann"), 61000);
  EXPECT_EQ(store_->Top("Lazcon"), (std::vector<ScoreRow>{{"Ann", 61000}, {"ann", 70000}}));
  EXPECT_EQ(store_->Top("Narp"), (std::vector<ScoreRow>{{"Ann", 90000}}));
  EXPECT_TRUE(store_->Top("Yuurot").empty());
  EXPECT_FALSE(store_->Best("Yuurot", "Ann"));
  // The board page's rows carry when each best was set.
  const std::vector<BoardRow> board = store_->Board("Lazcon", 5);
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0].setAtMs, 4);
  EXPECT_EQ(board[1].setAtMs, 6);
}

// A board stops growing at its bound: a newcomer slower than all is not
// kept, a faster one pushes the slowest out.
TEST_P(ScoreStoreTest, KeepsAtMostTheBoundPerTrack) {
  const std::unique_ptr<ScoreStore> small = OpenScoreStore(db_.Db(), {.rowsPerTrack = 20});
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(small->Submit("Lazcon", "D" + std::to_string(i), 60000 + 100 * i, i));
  EXPECT_FALSE(small->Submit("Lazcon", "Slow", 99000, 100));
  EXPECT_FALSE(small->Best("Lazcon", "Slow"));
  EXPECT_TRUE(small->Submit("Lazcon", "Fast", 50000, 101));
  EXPECT_FALSE(small->Best("Lazcon", "D19"));
  const std::vector<ScoreRow> top = small->Top("Lazcon", 100);
  ASSERT_EQ(top.size(), 20u);
  EXPECT_EQ(top.front(), (ScoreRow{"Fast", 50000}));
  EXPECT_EQ(top.back(), (ScoreRow{"D18", 61800}));
  // Other tracks have their own bound; a known driver improving adds no row.
  EXPECT_TRUE(small->Submit("Narp", "Slow", 99000, 102));
  EXPECT_TRUE(small->Submit("Lazcon", "D18", 55000, 103));
  EXPECT_EQ(small->Top("Lazcon", 100).size(), 20u);
}

TEST_P(ScoreStoreTest, TopTwentyFastestFirstEarlierFirstOnEqualTimes) {
  // 25 drivers, submitted slowest first; drivers 10 and 11 tie and 11 set it first.
  for (int i = 24; i >= 0; --i) {
    const std::int64_t time = 60000 + 100 * (i == 11 ? 10 : i);
    store_->Submit("Lazcon", "D" + std::to_string(i), time, 1000 - i);
  }
  // Equal times set at the same moment go by the name's bytes, in both
  // stores alike (upper case before lower).
  store_->Submit("Lazcon", "b2", 61500, 5000);
  store_->Submit("Lazcon", "B2", 61500, 5000);
  const std::vector<ScoreRow> top = store_->Top("Lazcon", 30);
  ASSERT_EQ(top.size(), 27u);
  for (size_t i = 1; i < top.size(); ++i) EXPECT_LE(top[i - 1].laptime, top[i].laptime);
  EXPECT_EQ(top[0], (ScoreRow{"D0", 60000}));
  EXPECT_EQ(top[10], (ScoreRow{"D11", 61000}));
  EXPECT_EQ(top[11], (ScoreRow{"D10", 61000}));
  EXPECT_EQ(top[15], (ScoreRow{"D15", 61500}));
  EXPECT_EQ(top[16], (ScoreRow{"B2", 61500}));
  EXPECT_EQ(top[17], (ScoreRow{"b2", 61500}));
  EXPECT_EQ(store_->Top("Lazcon").size(), 20u);
  EXPECT_EQ(ListReply({{"Ann", 61000}, {"Bob", 62500}}), "Ann,61000,Bob,62500,");
  EXPECT_EQ(ListReply({}), "");
}

TEST_P(ScoreStoreTest, NamesAreValuesNotSql) {
  const std::string tricky = "x'); DROP TABLE boardtimes; --";
  EXPECT_TRUE(store_->Submit(tricky, "O'Neil", 61000, 1));
  EXPECT_EQ(store_->Top(tricky), (std::vector<ScoreRow>{{"O'Neil", 61000}}));
  EXPECT_TRUE(store_->Submit("Lazcon", "Ann", 61000, 2));
  EXPECT_TRUE(store_->Submit("\xc3\x89milie's", "$1 \\", 61000, 3));
  EXPECT_EQ(store_->Top("\xc3\x89milie's"), (std::vector<ScoreRow>{{"$1 \\", 61000}}));
}

// The index of tracks: the busiest first, then by name, with the best lap
// (none for unverified times, which name no lap).
TEST_P(ScoreStoreTest, ListsTracksBusiestFirst) {
  EXPECT_TRUE(store_->Tracks(10).empty());
  store_->Submit("Narp", "Ann", 90000, 1);
  store_->Submit("Lazcon", "Ann", 62000, 2);
  store_->Submit("Lazcon", "Bob", 61000, 3);
  store_->Submit("Babstar", "Cy", 70000, 4);
  EXPECT_EQ(store_->Tracks(10), (std::vector<TrackSummary>{{"Lazcon", 2, 0}, {"Babstar", 1, 0},
                                                            {"Narp", 1, 0}}));
  EXPECT_EQ(store_->Tracks(1).size(), 1u);
}

// A second connection, as another service instance would have, sees every
// time the first kept; opening on an existing table keeps it.
TEST_P(ScoreStoreTest, AnotherConnectionSeesTheSameBoards) {
  ASSERT_TRUE(store_->Submit("Lazcon", "Ann", 61000, 1));
  const std::unique_ptr<ScoreStore> other = OpenScoreStore(db_.Db());
  EXPECT_EQ(other->Top("Lazcon"), (std::vector<ScoreRow>{{"Ann", 61000}}));
  EXPECT_TRUE(other->Submit("Lazcon", "Bob", 60000, 2));
  EXPECT_EQ(store_->Top("Lazcon"), (std::vector<ScoreRow>{{"Bob", 60000}, {"Ann", 61000}}));
}

VerifiedRun MadeRun(const std::string& driver, std::int64_t raceTime, std::int64_t bestLap, int laps = 3,
               const std::string& track = "Lazcon") {
  VerifiedRun run;
  run.track = track;
  run.laps = laps;
  run.driver = driver;
  run.raceTime = raceTime;
  run.bestLap = bestLap;
  run.setAtMs = raceTime;
  run.runFile = std::string("QRUN\0\x01", 6) + driver + std::to_string(raceTime) + std::to_string(laps);
  run.runDigest = Sha256Hex(run.runFile);
  run.trackDigest = std::string(64, 'a');
  return run;
}

// Verified runs: a board per race type and lap count and one of best laps,
// one entry per driver on each (a better time replaces it), each run once,
// the run's file kept byte for byte.
TEST_P(ScoreStoreTest, KeepsRunsOnTheirBoardsOnce) {
  const BoardKey three{"Lazcon", 1, 3}, five{"Lazcon", 1, 5}, laps = BoardKey::BestLaps("Lazcon");
  EXPECT_EQ(store_->SubmitRun(MadeRun("Ann", 62000, 20000)), RunOutcome::kKept);
  EXPECT_EQ(store_->SubmitRun(MadeRun("Ann", 62000, 20000)), RunOutcome::kDuplicate);
  EXPECT_EQ(store_->SubmitRun(MadeRun("Ann", 63000, 19000)), RunOutcome::kKept);  // only its lap is better
  EXPECT_EQ(store_->SubmitRun(MadeRun("Ann", 64000, 21000)), RunOutcome::kNotBetter);
  EXPECT_EQ(store_->SubmitRun(MadeRun("Bob", 100000, 19500, 5)), RunOutcome::kKept);
  VerifiedRun tournament = MadeRun("Cy", 50000, 16000);
  tournament.raceType = 2;
  EXPECT_EQ(store_->SubmitRun(tournament), RunOutcome::kKept);
  EXPECT_EQ(store_->Top(three), (std::vector<ScoreRow>{{"Ann", 62000}}));
  EXPECT_EQ(store_->Top(five), (std::vector<ScoreRow>{{"Bob", 100000}}));
  EXPECT_EQ(store_->Top(BoardKey{"Lazcon", 2, 3}), (std::vector<ScoreRow>{{"Cy", 50000}}));
  EXPECT_EQ(store_->Top(laps), (std::vector<ScoreRow>{{"Cy", 16000}, {"Ann", 19000}, {"Bob", 19500}}));
  EXPECT_EQ(store_->Boards("Lazcon"), (std::vector<BoardKey>{laps, three, five, BoardKey{"Lazcon", 2, 3}}));
  // Each row names the run behind it, whose file comes back as it went in.
  const std::vector<BoardRow> rows = store_->Board(laps, 5);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[1].verified);
  const VerifiedRun lapRun = MadeRun("Ann", 63000, 19000);
  EXPECT_EQ(rows[1].run, lapRun.runDigest);
  EXPECT_EQ(store_->RunFile(lapRun.runDigest), lapRun.runFile);
  EXPECT_TRUE(store_->HasRun(lapRun.runDigest));
  EXPECT_FALSE(store_->RunFile(std::string(64, '0')));
  EXPECT_EQ(store_->Tracks(5), (std::vector<TrackSummary>{{"Lazcon", 3, 16000}}));
  // Unverified times keep to their own board.
  store_->Submit("Lazcon", "Dan", 1000, 1);
  EXPECT_EQ(store_->Top(three).size(), 1u);
  EXPECT_FALSE(store_->Board(BoardKey::Unverified("Lazcon"), 5).front().verified);
}

// A player's track is kept with the first run raced on it; another track
// under that name is refused.
TEST_P(ScoreStoreTest, KeepsAPlayersTrackUnderItsName) {
  VerifiedRun run = MadeRun("Ann", 62000, 20000, 3, "My Track");
  constexpr char kTrackBytes[] = "\x00\x01\xff track bytes";
  run.trackFile = std::string(kTrackBytes, sizeof kTrackBytes - 1);
  EXPECT_EQ(store_->SubmitRun(run), RunOutcome::kKept);
  const std::optional<StoredTrack> stored = store_->Track("My Track");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->file, run.trackFile);
  EXPECT_EQ(stored->digest, run.trackDigest);
  VerifiedRun other = MadeRun("Bob", 61000, 20000, 3, "My Track");
  other.trackDigest = std::string(64, 'b');
  other.trackFile = "other bytes";
  EXPECT_EQ(store_->SubmitRun(other), RunOutcome::kTrackTaken);
  EXPECT_FALSE(store_->HasRun(other.runDigest));
  other.trackDigest = run.trackDigest;
  EXPECT_EQ(store_->SubmitRun(other), RunOutcome::kKept);
  EXPECT_EQ(store_->Track("My Track")->file, run.trackFile);
  EXPECT_FALSE(store_->Track("Lazcon"));
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreStoreTest, servertest::BothStores(), servertest::StoreKindName);

// WAL: a writer holding its transaction open does not hold up readers, and
// a reader in the middle of a read does not hold up a writer's commit (either
// wait would end in SqliteError after the busy time-out).
TEST(SqliteScoreStore, ReadersAndTheWriterDoNotWaitForEachOther) {
  testsupport::TempDir dir;
  const std::string path = dir.Path() + "lb.db";
  SqliteScoreStore store(path);
  store.Submit("Lazcon", "Ann", 61000, 1);
  SqliteDb other(path);
  SqliteStatement mode = other.Prepare("PRAGMA journal_mode");
  ASSERT_TRUE(mode.Step());
  EXPECT_EQ(mode.ColumnText(0), "wal");
  mode.Reset();

  other.Execute("BEGIN IMMEDIATE; INSERT INTO boardtimes VALUES ('Lazcon', 1, 0, 'Bob', 50000, 2, 0, '');");
  EXPECT_EQ(store.Top("Lazcon"), (std::vector<ScoreRow>{{"Ann", 61000}}));
  other.Execute("COMMIT;");
  EXPECT_EQ(store.Top("Lazcon").front(), (ScoreRow{"Bob", 50000}));

  SqliteStatement reading = other.Prepare("SELECT driver FROM boardtimes WHERE trackname = 'Lazcon'");
  ASSERT_TRUE(reading.Step());
  EXPECT_TRUE(store.Submit("Lazcon", "Cy", 40000, 3));
  EXPECT_EQ(store.Best("Lazcon", "Cy"), 40000);
}

// A file of the first layout (one board per track) opens with its times on
// the unverified boards.
TEST(SqliteScoreStore, MovesTheFirstLayoutsTimes) {
  testsupport::TempDir dir;
  const std::string path = dir.Path() + "lb.db";
  {
    SqliteDb old(path);
    old.Execute(
        "CREATE TABLE besttimes (trackname TEXT NOT NULL, driver TEXT NOT NULL, laptime INTEGER NOT NULL,"
        " setat INTEGER NOT NULL, PRIMARY KEY (trackname, driver)) WITHOUT ROWID;"
        "INSERT INTO besttimes VALUES ('Lazcon', 'Ann', 61000, 5), ('Lazcon', 'Bob', 60000, 6), ('Narp', 'Ann', 1, 7);");
  }
  SqliteScoreStore store(path);
  EXPECT_EQ(store.Top("Lazcon"), (std::vector<ScoreRow>{{"Bob", 60000}, {"Ann", 61000}}));
  EXPECT_FALSE(store.Board("Narp", 5).front().verified);
  EXPECT_TRUE(store.Top(BoardKey{"Lazcon", 1, 3}).empty());
  SqliteDb check(path);
  SqliteStatement old = check.Prepare("SELECT count(*) FROM sqlite_master WHERE name = 'besttimes'");
  ASSERT_TRUE(old.Step());
  EXPECT_EQ(old.ColumnInt(0), 0);
  // Opening again finds the new layout and changes nothing.
  SqliteScoreStore again(path);
  EXPECT_EQ(again.Top("Lazcon").size(), 2u);
}

TEST(PgScoreStore, MovesTheFirstLayoutsTimes) {
  servertest::TestDatabase db(StoreKind::kPostgres);
  {
    PgConnection old(db.Db());
    old.Execute(
        "CREATE TABLE besttimes (trackname text COLLATE \"C\" NOT NULL, driver text COLLATE \"C\" NOT NULL,"
        " laptime bigint NOT NULL, setat bigint NOT NULL, PRIMARY KEY (trackname, driver));"
        "INSERT INTO besttimes VALUES ('Lazcon', 'Ann', 61000, 5), ('Lazcon', 'Bob', 60000, 6);");
  }
  const std::unique_ptr<ScoreStore> store = OpenScoreStore(db.Db());
  EXPECT_EQ(store->Top("Lazcon"), (std::vector<ScoreRow>{{"Bob", 60000}, {"Ann", 61000}}));
  PgConnection check(db.Db());
  check.Prepare("old", "SELECT count(*) FROM pg_tables WHERE tablename = 'besttimes'", {});
  EXPECT_EQ(check.Run("old", {}).Int(0, 0), 0);
}

TEST(OpenScoreStore, RefusesWhatIsNoDatabase) {
  testsupport::TempDir dir;
  EXPECT_THROW(OpenScoreStore(dir.Path()), SqliteError);  // a folder
  try {
    // Nothing listens on port 1.
    OpenScoreStore("postgresql://quorbit@127.0.0.1:1/lb?connect_timeout=2");
    ADD_FAILURE() << "opened a database nobody serves";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.failure(), StoreFailure::kUnavailable) << error.what();
  }
}

TEST(OpenScoreStore, DescribesADatabaseWithoutItsPassword) {
  EXPECT_EQ(DescribeDatabase("lb.db"), "lb.db");
  EXPECT_EQ(DescribeDatabase("postgresql://ann:s3cret@db.example:5432/lb"), "postgresql://ann:*@db.example:5432/lb");
  EXPECT_EQ(DescribeDatabase("postgres://ann@db/lb?sslmode=require&password=s3cret&x=1"),
            "postgres://ann@db/lb?sslmode=require&password=*&x=1");
  EXPECT_EQ(DescribeDatabase("postgresql://db/lb?password=s3cret"), "postgresql://db/lb?password=*");
}

}  // namespace
