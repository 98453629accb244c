#include <gtest/gtest.h>

#include "server/leaderboard_handlers.h"
#include "server/sqlite_db.h"
#include "server/submit_digest.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace leaderboard;

// A time the database could not keep is never reported as submitted.
TEST(LeaderboardHandlers, AFailedWriteIsNoSubmission) {
  testsupport::TempDir dir;
  const std::string path = dir.Path() + "lb.db";
  StorePool pool(path);
  const LeaderboardHandlers handlers(pool, "abcdefghi", [] { return std::int64_t{1}; });
  const QueryParams submit = {{"driver", "Ann"},
                              {"trackname", "Lazcon"},
                              {"laptime", "61000"},
                              {"mdfive", SubmitDigest("Ann", "Lazcon", "61000", "abcdefghi")}};
  ASSERT_EQ(handlers.Submit(submit).body, "Time submitted!");

  SqliteDb(path).Execute("DROP TABLE besttimes;");  // the file changed under the service
  const Reply reply = handlers.Submit(submit);
  EXPECT_EQ(reply.status, 503);
  EXPECT_EQ(reply.body.find("Time submitted!"), std::string::npos);
  EXPECT_EQ(handlers.List({{"trackname", "Lazcon"}}).status, 503);
}

}  // namespace
