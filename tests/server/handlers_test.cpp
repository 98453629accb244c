#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "server/leaderboard_handlers.h"
#include "server/sqlite_db.h"
#include "server/submit_digest.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unwritable.h"

namespace {

using namespace leaderboard;

constexpr const char* kWord = "abcdefghi";

QueryParams SubmitParams(const std::string& driver, const std::string& track = "Lazcon",
                         const std::string& time = "61000") {
  return {{"driver", driver},
          {"trackname", track},
          {"laptime", time},
          {"mdfive", SubmitDigest(driver, track, time, kWord)}};
}

class LeaderboardHandlersTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  std::string path_ = dir_.Path() + "lb.db";
  StorePool pool_{path_};
  std::ostringstream errors_;
  StoreFailureNotes notes_{errors_};
  const LeaderboardHandlers handlers_{pool_, kWord, [] { return std::int64_t{1}; }, nullptr, &notes_};
};

// A time the database could not keep is never reported as submitted.
TEST_F(LeaderboardHandlersTest, AFailedWriteIsNoSubmission) {
  ASSERT_EQ(handlers_.Submit(SubmitParams("Ann")).body, "Time submitted!");

  SqliteDb(path_).Execute("DROP TABLE besttimes;");  // the file changed under the service
  const Reply reply = handlers_.Submit(SubmitParams("Ann"));
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body, "Refused: database error");
  EXPECT_EQ(handlers_.List({{"trackname", "Lazcon"}}).status, 500);
  // Said once on standard error, not once per request.
  EXPECT_EQ(errors_.str().find("database error: no such table"), errors_.str().rfind("database error"));
}

// A full database and a read-only file each say what is wrong, on the reply
// and once in the service's errors. A full disk is SQLite's SQLITE_FULL, the
// same as a file at its size limit, which is how it is made here.
TEST_F(LeaderboardHandlersTest, FullAndReadOnlyDatabasesSayWhatFailed) {
  const std::string small = dir_.Path() + "small.db";
  StorePool pool(small, {.maxBytes = 32 * 1024});
  const LeaderboardHandlers handlers(
      pool, kWord, [] { return std::int64_t{1}; }, nullptr, &notes_);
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
  EXPECT_NE(errors_.str().find("database full: "), std::string::npos) << errors_.str();
  EXPECT_EQ(errors_.str().find("database full"), errors_.str().rfind("database full")) << errors_.str();
  EXPECT_EQ(handlers.List({{"trackname", "Track0"}}).status, 200);  // what is kept can still be read

  ASSERT_EQ(handlers_.Submit(SubmitParams("Ann")).body, "Time submitted!");
  // A file that can only be read: no store opens on it for writing.
  testsupport::ReadOnlyFolder readOnly(dir_.Path());
  if (!readOnly.Active()) GTEST_SKIP() << "cannot make a folder read-only here";
  try {
    StorePool another(path_);
    ADD_FAILURE() << "opened a read-only database for writing";
  } catch (const SqliteError& error) {
    EXPECT_EQ(ClassifyStoreFailure(error), StoreFailure::kReadOnly) << error.what();
  }
}

TEST_F(LeaderboardHandlersTest, NamesAreStoredWithoutTheSpacesRoundThem) {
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

TEST_F(LeaderboardHandlersTest, SubmitsAreLimitedPerAddress) {
  SubmitLimiter limiter(3, 3);
  const LeaderboardHandlers limited(
      pool_, kWord, [] { return std::int64_t{1}; }, &limiter, &notes_);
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
