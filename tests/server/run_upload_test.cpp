// Run uploads to the real quorbit-leaderboard, replayed by its workers: what
// is listed as verified, and what is refused and why, on both stores.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <future>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "platform/files.h"
#include "race/rules_version.h"
#include "race/run_file.h"
#include "server/submit_digest.h"
#include "tests/server/store_kinds.h"
#include "tests/support/leaderboard_service.h"
#include "tools/racesim/race_sim.h"

namespace {

using servertest::StoreKind;
using testsupport::UrlEscape;

constexpr const char* kRun = "/leaderboards/run";
constexpr const char* kList = "/leaderboards/qb_leaderboard.php";

struct Recorded {
  TRunFile run;
  int finish = 0;
  int bestLap = 0;
};

// Races flown by the steady stand-in player, recorded once for all tests.
class Races {
public:
  static Recorded Get(const std::string& track, int laps, uint64_t seed) {
    static Races races;
    racesim::SimOptions options;
    options.track = track;
    options.laps = laps;
    options.steadyPlayer = true;
    std::string error;
    const racesim::RaceOutcome outcome = races.sim_.Run(options, seed, error);
    Recorded recorded{outcome.run};
    for (const racesim::ShipResult& ship : outcome.ships) {
      if (ship.player) recorded = {outcome.run, ship.finishTime, ship.bestLap};
    }
    return recorded;
  }

private:
  Races() {
    std::string error;
    const std::string here = std::filesystem::current_path().string();
    if (!sim_.Prepare(QUORBIT_DATA_DIR, error)) ADD_FAILURE() << error;
    std::filesystem::current_path(here);
  }
  racesim::Simulator sim_;
};

std::string Bytes(const TRunFile& run) {
  const std::vector<uint8_t> bytes = EncodeRun(run);
  return std::string(bytes.begin(), bytes.end());
}

class RunUploadTest : public ::testing::TestWithParam<StoreKind> {
protected:
  void SetUp() override {
    service_.AcceptOnlyVerified();
    ASSERT_TRUE(service_.Start(db_.Db())) << service_.Errors();
  }

  httplib::Result Post(const std::string& driver, const std::string& track, int time, const std::string& body,
                       const std::string& extra = {}) {
    httplib::Client client("127.0.0.1", service_.Port());
    client.set_read_timeout(60);
    return client.Post(std::string(kRun) + "?driver=" + UrlEscape(driver) + "&trackname=" + UrlEscape(track) +
                           "&laptime=" + std::to_string(time) + extra,
                       body, "application/octet-stream");
  }

  std::string Upload(const std::string& driver, const Recorded& recorded, int time = -1) {
    const auto reply = Post(driver, recorded.run.start.track, time < 0 ? recorded.finish : time, Bytes(recorded.run));
    return reply ? reply->body : "(no reply)";
  }

  std::string Get(const std::string& target) {
    httplib::Client client("127.0.0.1", service_.Port());
    client.set_read_timeout(10);
    const auto reply = client.Get(target);
    return reply ? reply->body : "(no reply)";
  }

  servertest::TestDatabase db_{GetParam()};
  testsupport::LeaderboardService service_{"testwords", {"--submits-per-minute", "0"}};
};

TEST_P(RunUploadTest, ListsAReplayedRunAndRefusesEveryLie) {
  const Recorded good = Races::Get("Lazcon", 1, 7);
  ASSERT_GT(good.finish, 0);
  ASSERT_GT(good.bestLap, 0);

  struct Case {
    const char* what;
    std::function<TRunFile(TRunFile)> change;
    int timeOff;
    const char* why;  // one of the texts between "|" is in the reason
  };
  const Case cases[] = {
      {"the claimed time 1 ms off", [](TRunFile r) { return r; }, 1, "replays to"},
      {"one control changed",
       [](TRunFile r) {
         TShipControls& c = r.controls[r.controls.size() / 2];
         c.right = !c.right;
         c.thrust = !c.thrust;
         return r;
       },
       // the steady player may no longer finish before the run ends
       0, "replays to|did not finish"},
      {"other track content", [](TRunFile r) { r.start.trackdigest[5] ^= 1; return r; }, 0, "other content"},
      {"another rules version", [](TRunFile r) { r.start.rulesversion = kRulesVersion + 1; return r; }, 0,
       "rules version"},
      {"a track the service does not know", [](TRunFile r) { r.start.track = "Nowhere"; return r; }, 0,
       "unknown track"},
      {"flown by the computer pilot", [](TRunFile r) { r.start.autopilot = true; return r; }, 0, "computer pilot"},
      {"the same run again", [](TRunFile r) { return r; }, 0, "already on the boards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string_view(c.what) == "the same run again") {
      // The run itself, taken once: on its race board and the best laps.
      EXPECT_EQ(Upload("Ann", good), "Time submitted! Verified.");
      EXPECT_EQ(Get(std::string(kList) + "?trackname=Lazcon&laps=1"), "Ann," + std::to_string(good.finish) + ",");
      EXPECT_EQ(Get(std::string(kList) + "?trackname=Lazcon&board=laps"),
                "Ann," + std::to_string(good.bestLap) + ",");
      EXPECT_EQ(Get(std::string(kList) + "?trackname=Lazcon&laps=3"), "");
    }
    const TRunFile changed = c.change(good.run);
    const auto reply = Post("Bob", changed.start.track, good.finish + c.timeOff, Bytes(changed));
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->status, 200);
    bool named = false;
    for (const auto part : std::views::split(std::string_view(c.why), '|')) {
      named = named || reply->body.find(std::string_view(part.begin(), part.end())) != std::string::npos;
    }
    EXPECT_TRUE(named) << reply->body;
    EXPECT_EQ(reply->body.find("Time submitted!"), std::string::npos) << reply->body;
    // Refusals carry no comma: a game reading one as a list finds no rows.
    EXPECT_EQ(reply->body.find(','), std::string::npos) << reply->body;
  }
  // Cut short or damaged files are refused whole (the reader's own tests go through every kind).
  const std::string bytes = Bytes(good.run);
  for (const std::string& bad : {bytes.substr(0, bytes.size() - 1), bytes.substr(0, 20), std::string("QRUN")}) {
    const auto reply = Post("Bob", "Lazcon", good.finish, bad);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 422);
    EXPECT_NE(reply->body.find("not readable"), std::string::npos) << reply->body;
  }
  // A forged old submit with the word every old game ships: not on the boards.
  const std::string time = "1000";
  const auto forged = Get("/leaderboards/qb_submittime.php?driver=Eve&trackname=Lazcon&laptime=" + time + "&mdfive=" +
                          leaderboard::SubmitDigest("Eve", "Lazcon", time, service_.Word()));
  EXPECT_EQ(forged.find("Time submitted!"), std::string::npos) << forged;
  for (const char* board : {"", "&laps=1", "&board=laps"}) {
    EXPECT_EQ(Get(std::string(kList) + "?trackname=Lazcon" + board).find("Eve"), std::string::npos) << board;
  }
  EXPECT_EQ(Get(std::string(kList) + "?trackname=Lazcon&laps=1"), "Ann," + std::to_string(good.finish) + ",");

  // The listed run's file is served as it was uploaded.
  const std::string id = leaderboard::Sha256Hex(bytes);
  EXPECT_EQ(Get(std::string(kRun) + "?id=" + id), bytes);
  EXPECT_EQ(Get(std::string(kList) + "?trackname=Lazcon&laps=1&runs=1"),
            "Ann," + std::to_string(good.finish) + "," + id + ",");
  EXPECT_NE(Get("/boards/track?trackname=Lazcon").find("/leaderboards/run?id=" + id), std::string::npos);
  EXPECT_NE(Get(std::string(kRun) + "?id=" + std::string(64, '0')).find("no such run"), std::string::npos);
  EXPECT_NE(Get(std::string(kRun) + "?id=../x").find("Refused"), std::string::npos);
}

// A player's track comes with its first run, passes the track check and is
// kept: later runs on it need not bring it, and other content under its
// name is refused.
TEST_P(RunUploadTest, KnowsAPlayersTrackOnceUploaded) {
  const auto narp = plat::ReadBinaryFile(std::string(QUORBIT_DATA_DIR) + "/Inc/Tracks/Narp.trk");
  ASSERT_TRUE(narp);
  const std::string trackFile(narp->begin(), narp->end());
  Recorded first = Races::Get("Narp", 1, 3);
  first.run.start.track = "My Narp";  // the same content under a player's name
  const std::string run = Bytes(first.run);
  auto reply = Post("Ann", "My Narp", first.finish, run + trackFile, "&runbytes=" + std::to_string(run.size()));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, "Time submitted! Verified.");

  Recorded second = Races::Get("Narp", 1, 4);
  second.run.start.track = "My Narp";
  EXPECT_EQ(Upload("Bob", second), "Time submitted! Verified.");

  // A track that is not fit to race is refused before any replay.
  Recorded third = Races::Get("Narp", 1, 5);
  third.run.start.track = "Broken";
  std::string broken = trackFile;
  broken.resize(broken.size() / 2);
  const std::string thirdRun = Bytes(third.run);
  reply = Post("Cy", "Broken", third.finish, thirdRun + broken, "&runbytes=" + std::to_string(thirdRun.size()));
  ASSERT_TRUE(reply);
  EXPECT_NE(reply->body.find("not fit to race"), std::string::npos) << reply->body;
  const std::string board = Get(std::string(kList) + "?trackname=My%20Narp&laps=1");
  EXPECT_NE(board.find("Ann,"), std::string::npos) << board;
  EXPECT_NE(board.find("Bob,"), std::string::npos) << board;
}

// Bodies are held to their bound, and only the run path takes one; fields
// are checked before any replay.
TEST_P(RunUploadTest, RefusesWhatIsNoUploadAtOnce) {
  const std::string huge(600 * 1024, 'x');
  auto reply = Post("Ann", "Lazcon", 61000, huge);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 413);
  struct Case {
    std::string driver, track, extra, body;
    int status;
  };
  const std::string run = Bytes(Races::Get("Lazcon", 1, 7).run);
  for (const Case& c : std::vector<Case>{{"A", "Lazcon", "", run, 400},
                                         {"Ann", "../Lazcon", "", run, 400},
                                         {"Ann", "Lazcon", "&runbytes=99999999", run, 400},
                                         {"Ann", "Lazcon", "&runbytes=0", run, 400},
                                         {"Ann", "Lazcon", "", "", 400}}) {
    reply = Post(c.driver, c.track, 61000, c.body, c.extra);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status) << c.driver << " " << c.track << c.extra << ": " << reply->body;
  }
  httplib::Client client("127.0.0.1", service_.Port());
  reply = client.Post("/leaderboards/qb_leaderboard.php?trackname=Lazcon", run, "application/octet-stream");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 405);
  EXPECT_EQ(Get(std::string(kList) + "?trackname=Lazcon&laps=1"), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, RunUploadTest, servertest::BothStores(), servertest::StoreKindName);

// One worker and no queue: uploads beyond the one being replayed are
// answered "busy" at once, and the first is still replayed.
TEST(RunUploadBusy, AFullQueueAnswersBusyAtOnce) {
  testsupport::LeaderboardService service("testwords",
                                          {"--submits-per-minute", "0", "--replay-workers", "1", "--replay-queue", "0"});
  service.AcceptOnlyVerified();
  ASSERT_TRUE(service.Start()) << service.Errors();
  std::vector<Recorded> runs;
  for (uint64_t seed = 20; seed < 24; ++seed) runs.push_back(Races::Get("Lazcon", 3, seed));
  std::vector<std::future<std::string>> replies;
  for (size_t i = 0; i < runs.size(); ++i) {
    replies.push_back(std::async(std::launch::async, [&, i] {
      httplib::Client client("127.0.0.1", service.Port());
      client.set_read_timeout(60);
      const auto reply = client.Post(std::string(kRun) + "?driver=D" + std::to_string(i) +
                                         "&trackname=Lazcon&laptime=" + std::to_string(runs[i].finish),
                                     Bytes(runs[i].run), "application/octet-stream");
      return reply ? reply->body : std::string("(no reply)");
    }));
  }
  int busy = 0, kept = 0;
  for (auto& reply : replies) {
    const std::string body = reply.get();
    busy += body == "Refused: busy, try later";
    kept += body == "Time submitted! Verified.";
  }
  EXPECT_GE(busy, 1);
  EXPECT_GE(kept, 1);
  EXPECT_EQ(busy + kept, 4);
}

}  // namespace
