// Two instances of the real service on one database, taking submits from 64
// clients at once, one of them killed part way: nothing acknowledged is
// lost, nothing is on a board twice, and both answer with the same boards.
// PostgreSQL is what several instances are for; SQLite shares its file
// between processes of one machine, so the same cases run on it too.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "server/pg_db.h"
#include "server/score_store.h"
#include "server/sqlite_db.h"
#include "server/submit_digest.h"
#include "tests/server/store_kinds.h"
#include "tests/support/leaderboard_service.h"

namespace {

using servertest::StoreKind;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 64;
const std::vector<std::string> kTracks = {"Lazcon", "Narp", "My Track"};

struct Attempt {
  std::string track;
  std::string driver;
  std::int64_t time;
  bool acknowledged;
};

class TwoInstancesTest : public ::testing::TestWithParam<StoreKind> {
protected:
  // All clients share one address, and the logs need not hold every list.
  static std::vector<std::string> Args() { return {"--submits-per-minute", "0", "--max-per-address", "1000"}; }

  std::string List(testsupport::LeaderboardService& service, const std::string& track) {
    httplib::Client client("127.0.0.1", service.Port());
    client.set_read_timeout(10);
    const auto reply = client.Get("/leaderboards/qb_leaderboard.php?trackname=" + testsupport::UrlEscape(track));
    return reply && reply->status == 200 ? reply->body : "(no list)";
  }

  servertest::TestDatabase db_{GetParam()};
  testsupport::LeaderboardService first_{"testwords", Args()};
  testsupport::LeaderboardService second_{"testwords", Args()};
};

TEST_P(TwoInstancesTest, AcknowledgedSubmitsOutliveAKilledInstance) {
  ASSERT_TRUE(first_.Start(db_.Db())) << first_.Errors();
  ASSERT_TRUE(second_.Start(db_.Db())) << second_.Errors();
  const std::string word = first_.Word();
  const int ports[2] = {first_.Port(), second_.Port()};

  std::mutex mutex;
  std::vector<Attempt> attempts;
  std::atomic<bool> killed{false};
  std::atomic<int> acknowledgedAfterKill{0};
  const auto end = Clock::now() + std::chrono::seconds(6);
  {
    std::vector<std::jthread> clients;
    for (int id = 0; id < kClients; ++id) {
      clients.emplace_back([&, id] {
        std::mt19937 random(static_cast<unsigned>(id));
        std::vector<std::unique_ptr<httplib::Client>> connections;
        for (const int port : ports) {
          connections.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
          connections.back()->set_keep_alive(true);
          connections.back()->set_connection_timeout(5);
          connections.back()->set_read_timeout(15);
        }
        std::vector<Attempt> mine;
        for (int i = 0; Clock::now() < end; ++i) {
          // A few drivers per client, each submitting again and again: the
          // best must win whichever instance took it.
          Attempt a{kTracks[random() % kTracks.size()], "C" + std::to_string(id) + "_" + std::to_string(random() % 4),
                    60000 + static_cast<std::int64_t>(random() % 60000), false};
          const std::string time = std::to_string(a.time);
          const std::string target = "/leaderboards/qb_submittime.php?driver=" + a.driver +
                                     "&trackname=" + testsupport::UrlEscape(a.track) + "&laptime=" + time +
                                     "&mdfive=" + leaderboard::SubmitDigest(a.driver, a.track, time, word);
          // The instances take turns; a client whose instance fails tries the other.
          for (int tries = 0; tries < 2 && !a.acknowledged; ++tries) {
            const auto reply = connections[static_cast<size_t>((i + tries) % 2)]->Get(target);
            a.acknowledged = reply && reply->body == "Time submitted!";
          }
          if (a.acknowledged && killed) ++acknowledgedAfterKill;
          mine.push_back(a);
        }
        const std::lock_guard lock(mutex);
        attempts.insert(attempts.end(), mine.begin(), mine.end());
      });
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(kill(first_.Pid(), SIGKILL), 0);
    killed = true;
  }
  EXPECT_FALSE(first_.Running());
  ASSERT_TRUE(second_.Running()) << second_.Errors();

  // Per driver and track: every time tried, and the best acknowledged.
  struct Tried {
    std::set<std::int64_t> times;
    std::optional<std::int64_t> bestAcknowledged;
  };
  std::map<std::pair<std::string, std::string>, Tried> tried;
  int acknowledged = 0;
  for (const Attempt& a : attempts) {
    Tried& t = tried[{a.track, a.driver}];
    t.times.insert(a.time);
    if (!a.acknowledged) continue;
    ++acknowledged;
    t.bestAcknowledged = std::min(a.time, t.bestAcknowledged.value_or(a.time));
  }
  EXPECT_GT(acknowledged, 200) << attempts.size() << " tried";
  EXPECT_GT(acknowledgedAfterKill, 50) << "the other instance went on";

  const std::unique_ptr<leaderboard::ScoreStore> store = leaderboard::OpenScoreStore(db_.Db());
  size_t rows = 0;
  for (const std::string& track : kTracks) {
    const auto board = store->Board(track, 1'000'000);
    std::set<std::string> names;
    for (const auto& row : board) {
      EXPECT_TRUE(names.insert(row.score.driver).second) << track << ": " << row.score.driver << " twice";
      const auto found = tried.find({track, row.score.driver});
      ASSERT_NE(found, tried.end()) << row.score.driver << " was never submitted";
      // Either the best acknowledged time or a better one whose reply the
      // kill cut off, never a slower one and never one nobody sent.
      EXPECT_TRUE(found->second.times.contains(row.score.laptime)) << row.score.driver;
      if (found->second.bestAcknowledged) {
        EXPECT_LE(row.score.laptime, *found->second.bestAcknowledged);
      }
    }
    rows += board.size();
  }
  for (const auto& [key, t] : tried) {
    if (t.bestAcknowledged) {
      EXPECT_TRUE(store->Best(key.first, key.second)) << key.second << " lost on " << key.first;
    }
  }
  std::printf("%zu submits, %d acknowledged (%d after the kill), %zu rows\n", attempts.size(), acknowledged,
              acknowledgedAfterKill.load(), rows);
  std::fflush(stdout);

  // The database itself is sound and holds each row once.
  if (GetParam() == StoreKind::kSqlite) {
    leaderboard::SqliteDb file(db_.Db());
    leaderboard::SqliteStatement check = file.Prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.ColumnText(0), "ok");
  } else {
    leaderboard::PgConnection server(db_.Db());
    server.Prepare("count", "SELECT count(*), count(DISTINCT (trackname, driver)) FROM boardtimes", {});
    const leaderboard::PgResult count = server.Run("count", {});
    EXPECT_EQ(count.Int(0, 0), static_cast<std::int64_t>(rows));
    EXPECT_EQ(count.Int(0, 1), static_cast<std::int64_t>(rows));
  }

  // Started again, the killed instance answers with the same boards.
  ASSERT_TRUE(first_.Start(db_.Db())) << first_.Errors();
  for (const std::string& track : kTracks) {
    const std::string list = List(second_, track);
    EXPECT_NE(list, "(no list)");
    EXPECT_EQ(List(first_, track), list) << track;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, TwoInstancesTest, servertest::BothStores(), servertest::StoreKindName);

}  // namespace
