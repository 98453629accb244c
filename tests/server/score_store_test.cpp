#include <gtest/gtest.h>

#include "server/leaderboard_handlers.h"
#include "server/score_store.h"
#include "server/sqlite_db.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace leaderboard;

class ScoreStoreTest : public ::testing::Test {
protected:
  testsupport::TempDir dir_;
  std::string path_ = dir_.Path() + "lb.db";
  ScoreStore store_{path_};
};

TEST_F(ScoreStoreTest, KeepsEachDriversBestPerTrack) {
  EXPECT_TRUE(store_.Submit("Lazcon", "Ann", 62000, 1));
  EXPECT_FALSE(store_.Submit("Lazcon", "Ann", 63000, 2));  // slower: the best stays
  EXPECT_FALSE(store_.Submit("Lazcon", "Ann", 62000, 3));  // equal: the first stays
  EXPECT_EQ(store_.Best("Lazcon", "Ann"), 62000);
  EXPECT_TRUE(store_.Submit("Lazcon", "Ann", 61000, 4));
  EXPECT_EQ(store_.Best("Lazcon", "Ann"), 61000);
  // Other tracks and other spellings are other entries.
  EXPECT_TRUE(store_.Submit("Narp", "Ann", 90000, 5));
  EXPECT_TRUE(store_.Submit("Lazcon", "ann", 70000, 6));
  EXPECT_EQ(store_.Best("Lazcon", "Ann"), 61000);
  EXPECT_EQ(store_.Top("Lazcon"), (std::vector<ScoreRow>{{"Ann", 61000}, {"ann", 70000}}));
  EXPECT_EQ(store_.Top("Narp"), (std::vector<ScoreRow>{{"Ann", 90000}}));
  EXPECT_TRUE(store_.Top("Yuurot").empty());
  EXPECT_FALSE(store_.Best("Yuurot", "Ann"));
}

// A board stops growing at its bound: a newcomer slower than all is not
// kept, a faster one pushes the slowest out.
TEST_F(ScoreStoreTest, KeepsAtMostTheBoundPerTrack) {
  ScoreStore small(path_, {.rowsPerTrack = 20});
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(small.Submit("Lazcon", "D" + std::to_string(i), 60000 + 100 * i, i));
  EXPECT_FALSE(small.Submit("Lazcon", "Slow", 99000, 100));
  EXPECT_FALSE(small.Best("Lazcon", "Slow"));
  EXPECT_TRUE(small.Submit("Lazcon", "Fast", 50000, 101));
  EXPECT_FALSE(small.Best("Lazcon", "D19"));
  const std::vector<ScoreRow> top = small.Top("Lazcon", 100);
  ASSERT_EQ(top.size(), 20u);
  EXPECT_EQ(top.front(), (ScoreRow{"Fast", 50000}));
  EXPECT_EQ(top.back(), (ScoreRow{"D18", 61800}));
  // Other tracks have their own bound; a known driver improving adds no row.
  EXPECT_TRUE(small.Submit("Narp", "Slow", 99000, 102));
  EXPECT_TRUE(small.Submit("Lazcon", "D18", 55000, 103));
  EXPECT_EQ(small.Top("Lazcon", 100).size(), 20u);
}

TEST_F(ScoreStoreTest, TopTwentyFastestFirstEarlierFirstOnEqualTimes) {
  // 25 drivers, submitted slowest first; drivers 10 and 11 tie and 11 set it first.
  for (int i = 24; i >= 0; --i) {
    const std::int64_t time = 60000 + 100 * (i == 11 ? 10 : i);
    store_.Submit("Lazcon", "D" + std::to_string(i), time, 1000 - i);
  }
  const std::vector<ScoreRow> top = store_.Top("Lazcon");
  ASSERT_EQ(top.size(), 20u);
  for (size_t i = 1; i < top.size(); ++i) EXPECT_LE(top[i - 1].laptime, top[i].laptime);
  EXPECT_EQ(top[0], (ScoreRow{"D0", 60000}));
  EXPECT_EQ(top[10], (ScoreRow{"D11", 61000}));
  EXPECT_EQ(top[11], (ScoreRow{"D10", 61000}));
  EXPECT_EQ(top[19], (ScoreRow{"D19", 61900}));
  EXPECT_EQ(ListReply({{"Ann", 61000}, {"Bob", 62500}}), "Ann,61000,Bob,62500,");
  EXPECT_EQ(ListReply({}), "");
}

TEST_F(ScoreStoreTest, NamesAreValuesNotSql) {
  const std::string tricky = "x'); DROP TABLE besttimes; --";
  EXPECT_TRUE(store_.Submit(tricky, "O'Neil", 61000, 1));
  EXPECT_EQ(store_.Top(tricky), (std::vector<ScoreRow>{{"O'Neil", 61000}}));
  EXPECT_TRUE(store_.Submit("Lazcon", "Ann", 61000, 2));
}

// WAL: a writer holding its transaction open does not hold up readers, and
// a reader in the middle of a read does not hold up a writer's commit (either
// wait would end in SqliteError after the busy time-out).
TEST_F(ScoreStoreTest, ReadersAndTheWriterDoNotWaitForEachOther) {
  store_.Submit("Lazcon", "Ann", 61000, 1);
  SqliteDb other(path_);
  SqliteStatement mode = other.Prepare("PRAGMA journal_mode");
  ASSERT_TRUE(mode.Step());
  EXPECT_EQ(mode.ColumnText(0), "wal");
  mode.Reset();

  other.Execute("BEGIN IMMEDIATE; INSERT INTO besttimes VALUES ('Lazcon', 'Bob', 50000, 2);");
  EXPECT_EQ(store_.Top("Lazcon"), (std::vector<ScoreRow>{{"Ann", 61000}}));
  other.Execute("COMMIT;");
  EXPECT_EQ(store_.Top("Lazcon").front(), (ScoreRow{"Bob", 50000}));

  SqliteStatement reading = other.Prepare("SELECT driver FROM besttimes WHERE trackname = 'Lazcon'");
  ASSERT_TRUE(reading.Step());
  EXPECT_TRUE(store_.Submit("Lazcon", "Cy", 40000, 3));
  EXPECT_EQ(store_.Best("Lazcon", "Cy"), 40000);
}

TEST(ScoreStore, RefusesAFileThatIsNoDatabase) {
  testsupport::TempDir dir;
  EXPECT_THROW(ScoreStore(dir.Path()), SqliteError);  // a folder
}

}  // namespace
