// The leaderboard's requests and replies as texts: escaping, the list
// reply's reading, a refusal's reason.
#include "progress/leaderboard_client.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/mutation.h"

// Each value is percent-escaped before it goes into the address: the space becomes %20, & becomes
// %26 and # becomes %23.
TEST(LeaderboardClient, AddressesEscapeEveryValue) {
  const LeaderboardSettings settings{"http://127.0.0.1:8080"};
  EXPECT_EQ(ListAddress(settings, "Big Loop", 3, 2),
            "http://127.0.0.1:8080/leaderboards/qb_leaderboard.php?trackname=Big%20Loop&laps=3&racetype=2");
  // Without a lap count and race type, the list address asks for the best-laps board.
  EXPECT_EQ(ListAddress(settings, "Big Loop"),
            "http://127.0.0.1:8080/leaderboards/qb_leaderboard.php?trackname=Big%20Loop&board=laps");
  EXPECT_EQ(RunUploadAddress(settings, "A&B #1", "Big Loop", 61000),
            "http://127.0.0.1:8080/leaderboards/run?driver=A%26B%20%231&trackname=Big%20Loop&laptime=61000");
  // When a run's size is given, it is added as runbytes.
  EXPECT_EQ(RunUploadAddress(settings, "Ann", "Mine", 61000, 812),
            "http://127.0.0.1:8080/leaderboards/run?driver=Ann&trackname=Mine&laptime=61000&runbytes=812");
  EXPECT_EQ(RunFileAddress(settings, "ab12"), "http://127.0.0.1:8080/leaderboards/run?id=ab12");

  struct Case {
    std::string in, out;
  };
  // Letters, digits and - _ . ~ stay as they are; every other byte is escaped, % included, and
  // UTF-8 text byte by byte (ë is C3 AB); the embedded NUL needs the length constructor.
  for (const Case& c : std::vector<Case>{{"Plain-Name_1.~", "Plain-Name_1.~"},
                                         {"a+b=c?d/e", "a%2Bb%3Dc%3Fd%2Fe"},
                                         {"100%", "100%25"},
                                         {"Zoë", "Zo%C3%AB"},
                                         {std::string("a\0b\n", 4), "a%00b%0A"}}) {
    EXPECT_EQ(UrlEscape(c.in), c.out) << c.in;
  }
}

TEST(LeaderboardClient, ListReplies) {
  struct Case {
    const char* what;
    std::string reply;
    std::vector<std::pair<std::string, int>> rows;
    bool complete;
  };
  // Each case gives a reply, the name and time rows read from it, and whether the reading counts
  // as complete; together they fix how endings, empty names and stray text are treated.
  const Case cases[] = {
      {"two pairs, every field followed by a comma", "Ann,61000,Bob,62500,", {{"Ann", 61000}, {"Bob", 62500}}, true},
      {"no final comma", "Ann,61000", {{"Ann", 61000}}, false},
      {"empty", "", {}, false},
      {"cut after a name", "Ann,61000,Bob", {{"Ann", 61000}}, false},
      {"an empty name is skipped", ",5,Ann,61000,", {{"Ann", 61000}}, true},
      {"names keep & and #", "A&B #1,61000,", {{"A&B #1", 61000}}, true},
      {"one byte left over ends the reading", "Ann,61000,x", {{"Ann", 61000}}, true},
      {"times that are no numbers", "Ann,abc,Bob,-5,Cy,99999999999,",
       {{"Ann", 0}, {"Bob", -5}, {"Cy", INT_MAX}}, true},
      {"an error page", "<html>Not Found</html>", {}, false},
  };
  for (const Case& c : cases) {
    const LeaderboardList list = ParseLeaderboard(c.reply);
    std::vector<std::pair<std::string, int>> rows;
    // Rows are compared only as driver and time pairs.
    for (const LeaderboardEntry& e : list.entries) rows.emplace_back(e.driver, e.time);
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(list.complete, c.complete) << c.what;
  }
}

TEST(LeaderboardClient, SubmitRepliesAndLogText) {
  // Only a reply containing the submitted-time wording is an acceptance; an empty reply or a
  // rejection is not.
  EXPECT_TRUE(SubmissionAccepted("OK. Time submitted! Thanks"));
  EXPECT_FALSE(SubmissionAccepted(""));
  EXPECT_FALSE(SubmissionAccepted("Time not submitted: bad digest"));
  // Each CR, LF and control byte becomes one space, and a long reply is cut to 303 characters.
  EXPECT_EQ(ReplyForLog("one\r\ntwo\x01"), "one  two ");
  EXPECT_EQ(ReplyForLog(std::string(1000, 'x')).size(), 303u);
}

// Mutated list replies: every row read has a name without a comma, and no
// more rows come out than the reply has pairs. QUORBIT_LEADERBOARD_FUZZ sets
// the number of inputs for long runs.
TEST(LeaderboardClient, SurvivesMutatedReplies) {
  // The seed has a UTF-8 name, a name with & and #, and an empty-name pair, so mutations meet each
  // of these paths.
  const std::string good = "Ann,61000,Bob,62500,A&B #1,63000,Zoë,70000,,0,Cy,99999,";
  testsupport::MutationRun run = testsupport::MutationRunFromEnv("QUORBIT_LEADERBOARD_FUZZ", 2000);
  for (long n = 0; n < run.runs; ++n) {
    std::string reply = good;
    testsupport::Mutate(reply, run.rng);
    const LeaderboardList list = ParseLeaderboard(reply);
    // Counting the commas of the mutated reply bounds the rows: no more may come out than there
    // are commas.
    size_t commas = 0;
    for (const char c : reply) commas += c == ',' ? 1 : 0;
    ASSERT_LE(list.entries.size(), commas) << reply;
    for (const LeaderboardEntry& e : list.entries) {
      ASSERT_FALSE(e.driver.empty()) << reply;
      ASSERT_EQ(e.driver.find(','), std::string::npos) << reply;
    }
    // A reading can be complete only if the reply has at least one comma.
    if (list.complete) {
      ASSERT_NE(reply.find(','), std::string::npos) << reply;
    }
  }
  testsupport::ReportMutationRun(run, "leaderboard reply");
}

TEST(LeaderboardClient, RefusalReasonsAreOneShortLine) {
  // The "Refused: " prefix is dropped; what follows is kept.
  EXPECT_EQ(RefusalReason("Refused: busy, try later"), "busy, try later");
  // Newlines and control bytes each become a space.
  EXPECT_EQ(RefusalReason("Refused: a\nb\x01"), "a b ");
  EXPECT_EQ(RefusalReason("odd reply"), "odd reply");
  // Anything longer is cut to 160 characters and ends with "...".
  EXPECT_EQ(RefusalReason(std::string(500, 'x')), std::string(160, 'x') + "...");
}

TEST(LeaderboardClient, ListsWithRunsAreReadInRowsOfThree) {
  // Asking for runs adds runs=1 and racetype=1 to the list address.
  EXPECT_EQ(ListWithRunsAddress({"http://h"}, "Lazcon", 3), "http://h/leaderboards/qb_leaderboard.php?trackname=Lazcon"
                                                            "&laps=3&racetype=1&runs=1");
  // Rows are name, time, run id; an empty id is allowed, as Bob's row shows.
  const LeaderboardList list = ParseLeaderboardWithRuns("Ann,61000,ab12,Bob,62500,,");
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_TRUE(list.complete);
  EXPECT_EQ(list.entries[0].runId, "ab12");
  EXPECT_EQ(list.entries[1].driver, "Bob");
  EXPECT_EQ(list.entries[1].time, 62500);
  EXPECT_EQ(list.entries[1].runId, "");
  // The second row lacks its id field, so only Ann's row is read and the reading is incomplete.
  const LeaderboardList cut = ParseLeaderboardWithRuns("Ann,61000,ab12,Bob,62500");
  EXPECT_EQ(cut.entries.size(), 1u);
  EXPECT_FALSE(cut.complete);
}
