#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "server/leaderboard_handlers.h"
#include "server/pg_db.h"
#include "server/sqlite_db.h"
#include "server/submit_digest.h"
#include "tests/server/store_kinds.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unwritable.h"

namespace {

using namespace leaderboard;
using servertest::StoreKind;

constexpr const char* kWord = "abcdefghi";

QueryParams SubmitParams(const std::string& driver, const std::string& track = "Lazcon",
                         const std::string& time = "61000") {
  return {{"driver", driver},
          {"trackname", track},
          {"laptime", time},
          {"mdfive", SubmitDigest(driver, track, time, kWord)}};
}

class LeaderboardHandlersTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // Statements from outside the service, as an operator's would be.
  void ExecuteSql(const std::string& sql) {
    if (GetParam() == StoreKind::kSqlite) {
      SqliteDb(db_.Db()).Execute(sql);
    } else {
      PgConnection(db_.Db()).Execute(sql);
    }
  }

  servertest::TestDatabase db_{GetParam()};
  StorePool pool_{db_.Db()};
  std::ostringstream errors_;
  StoreFailureNotes notes_{errors_};
  const LeaderboardHandlers handlers_{pool_, kWord, [] { return std::int64_t{1}; }, nullptr, &notes_,
                                       {.acceptUnverified = true}};
};

// A time the database could not keep is never reported as submitted.
TEST_P(LeaderboardHandlersTest, AFailedWriteIsNoSubmission) {
  ASSERT_EQ(handlers_.Submit(SubmitParams("Ann")).body, "Time submitted!");

  ExecuteSql("DROP TABLE boardtimes;");  // the table changed under the service
  const Reply reply = handlers_.Submit(SubmitParams("Ann"));
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body, "Refused: database error");
  EXPECT_EQ(handlers_.List({{"trackname", "Lazcon"}}).status, 500);
  // Said once on standard error, not once per request.
  const std::string said = errors_.str();
  EXPECT_NE(said.find("database error: "), std::string::npos) << said;
  EXPECT_NE(said.find("boardtimes"), std::string::npos) << said;  // the database's own words
  EXPECT_EQ(said.find("database error"), said.rfind("database error")) << said;
}

// A full database and a read-only file each say what is wrong, on the reply
// and once in the service's errors. A full disk is SQLite's SQLITE_FULL, the
// same as a file at its size limit, which is how it is made here.
TEST(SqliteHandlers, FullAndReadOnlyDatabasesSayWhatFailed) {
  testsupport::TempDir dir;
  const std::string path = dir.Path() + "lb.db";
  std::ostringstream errors;
  StoreFailureNotes notes(errors);
  StorePool ample(path);
  const LeaderboardHandlers handlersOnAmple(
      ample, kWord, [] { return std::int64_t{1}; }, nullptr, &notes, {.acceptUnverified = true});
  const std::string small = dir.Path() + "small.db";
  StorePool pool(small, {.maxBytes = 32 * 1024});
  const LeaderboardHandlers handlers(
      pool, kWord, [] { return std::int64_t{1}; }, nullptr, &notes, {.acceptUnverified = true});
  Reply reply;
  int kept = 0;
  for (int i = 0; i < 2000; ++i) {
    reply = handlers.Submit(SubmitParams("Driver" + std::to_string(i), "Track" + std::to_string(i % 50)));
    if (reply.status != 200) break;
    ++kept;
  }
  EXPECT_GT(kept, 10);
  EXPECT_EQ(reply.status, 507);
  EXPECT_EQ(reply.body, "Refused: database full");
  EXPECT_EQ(handlers.Submit(SubmitParams("Another", "Track0")).body, "Refused: database full");
  EXPECT_NE(errors.str().find("database full: "), std::string::npos) << errors.str();
  EXPECT_EQ(errors.str().find("database full"), errors.str().rfind("database full")) << errors.str();
  EXPECT_EQ(handlers.List({{"trackname", "Track0"}}).status, 200);  // what is kept can still be read

  ASSERT_EQ(handlersOnAmple.Submit(SubmitParams("Ann")).body, "Time submitted!");
  // A file that can only be read: no store opens on it for writing.
  testsupport::ReadOnlyFolder readOnly(dir.Path());
  if (!readOnly.Active()) GTEST_SKIP() << "cannot make a folder read-only here";
  try {
    StorePool another(path);
    ADD_FAILURE() << "opened a read-only database for writing";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.failure(), StoreFailure::kReadOnly) << error.what();
  }
}

// The database server ends the service's sessions (a restart, a fail-over):
// the request in flight says so, the next one finds a new connection. A
// database the server lets us only read is refused at opening.
TEST(PostgresHandlers, ALostConnectionIsReplacedAndAReadOnlyDatabaseRefused) {
  servertest::TestDatabase db(StoreKind::kPostgres);
  std::ostringstream errors;
  StoreFailureNotes notes(errors);
  StorePool pool(db.Db());
  const LeaderboardHandlers handlers(
      pool, kWord, [] { return std::int64_t{1}; }, nullptr, &notes, {.acceptUnverified = true});
  ASSERT_EQ(handlers.Submit(SubmitParams("Ann")).body, "Time submitted!");
  PgConnection admin(db.Db());
  admin.Execute(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
      " WHERE application_name = 'quorbit-leaderboard' AND pid <> pg_backend_pid()");
  const Reply lost = handlers.Submit(SubmitParams("Bob"));
  EXPECT_EQ(lost.status, 503);
  EXPECT_EQ(lost.body, "Refused: database unavailable");
  EXPECT_NE(errors.str().find("database unavailable: "), std::string::npos) << errors.str();
  EXPECT_EQ(handlers.Submit(SubmitParams("Bob")).body, "Time submitted!");
  EXPECT_EQ(handlers.List({{"trackname", "Lazcon"}}).body, "Ann,61000,Bob,61000,");

  admin.Execute("ALTER DATABASE " + db.Db().substr(db.Db().rfind('/') + 1) +
                " SET default_transaction_read_only = on");
  try {
    StorePool readOnly(db.Db());
    ADD_FAILURE() << "opened a read-only database for writing";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.failure(), StoreFailure::kReadOnly) << error.what();
  }
}

TEST_P(LeaderboardHandlersTest, NamesAreStoredWithoutTheSpacesRoundThem) {
  EXPECT_EQ(handlers_.Submit(SubmitParams("  Ann  ")).body, "Time submitted!");
  EXPECT_EQ(handlers_.Submit(SubmitParams("Bob", "Lazcon", "62000")).body, "Time submitted!");
  // The same driver once cut: one entry, the better time.
  EXPECT_EQ(handlers_.Submit(SubmitParams("Ann", "Lazcon", "60000")).body, "Time submitted!");
  EXPECT_EQ(handlers_.List({{"trackname", "Lazcon"}}).body, "Ann,60000,Bob,62000,");
  for (const std::string name : {"   ", "\xe2\x80\x8b\xe2\x80\x8b\xe2\x80\x8b",
                                 "\xe2\x80\xae"
                                 "Ann"}) {
    EXPECT_EQ(handlers_.Submit(SubmitParams(name)).status, 400) << name;
  }
  EXPECT_EQ(handlers_.Submit(SubmitParams("Ann", "Laz\xff")).status, 400);
  EXPECT_EQ(handlers_.List({{"trackname", "Laz\xff"}}).status, 400);
}

TEST_P(LeaderboardHandlersTest, SubmitsAreLimitedPerAddress) {
  SubmitLimiter limiter(3, 3);
  const LeaderboardHandlers limited(
      pool_, kWord, [] { return std::int64_t{1}; }, &limiter, &notes_, {.acceptUnverified = true});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(limited.Submit(SubmitParams("Ann" + std::to_string(i)), "10.0.0.1").status, 200) << i;
  }
  const Reply refused = limited.Submit(SubmitParams("Ann9"), "10.0.0.1");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.body.find(','), std::string::npos);  // no rows for a list reader
  EXPECT_EQ(limited.Submit(SubmitParams("Bob"), "10.0.0.2").status, 200);
  // Refused submits with a wrong digest cost the address nothing.
  QueryParams forged = SubmitParams("Cid");
  forged.find("mdfive")->second = std::string(32, '0');
  for (int i = 0; i < 5; ++i) EXPECT_EQ(limited.Submit(forged, "10.0.0.3").status, 403);
  EXPECT_EQ(limited.Submit(SubmitParams("Cid"), "10.0.0.3").status, 200);
  EXPECT_EQ(pool_.Borrow()->Best("Lazcon", "Ann9"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardHandlersTest, servertest::BothStores(), servertest::StoreKindName);

TEST(SubmitLimiter, RefillsAtTheRate) {
  SubmitLimiter limiter(6, 2);  // one every 10 s, two at once
  const auto start = SubmitLimiter::Clock::now();
  EXPECT_TRUE(limiter.Allow("a", start));
  EXPECT_TRUE(limiter.Allow("a", start));
  EXPECT_FALSE(limiter.Allow("a", start));
  EXPECT_FALSE(limiter.Allow("a", start + std::chrono::seconds(9)));
  EXPECT_TRUE(limiter.Allow("a", start + std::chrono::seconds(10)));
  EXPECT_FALSE(limiter.Allow("a", start + std::chrono::seconds(11)));
  // Never more than the burst however long it waited.
  const auto later = start + std::chrono::hours(1);
  EXPECT_TRUE(limiter.Allow("a", later));
  EXPECT_TRUE(limiter.Allow("a", later));
  EXPECT_FALSE(limiter.Allow("a", later));
  SubmitLimiter unlimited(0, 0);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(unlimited.Allow("a", start));
}

}  // namespace
