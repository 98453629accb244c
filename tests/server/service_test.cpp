// The real quorbit-leaderboard on loopback, spoken to as the game does.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "server/score_store.h"
#include "server/submit_digest.h"
#include "tests/server/store_kinds.h"
#include "tests/support/leaderboard_service.h"
#include "tests/support/unwritable.h"

namespace {

using testsupport::UrlEscape;

// The game's submit path, with kList the game's list path below it; every request target in these
// tests is built from one of the two.
constexpr const char* kSubmit = "/leaderboards/qb_submittime.php";
constexpr const char* kList = "/leaderboards/qb_leaderboard.php";

using servertest::StoreKind;

// Runs each test once per store. db_ is declared before service_, so it is built first and
// outlives the service.
class LeaderboardServiceTest : public ::testing::TestWithParam<StoreKind> {
protected:
  // The service is started on the parameter's fresh database; a failed start ends the test and
  // prints what the service wrote to its error output.
  void SetUp() override { ASSERT_TRUE(service_.Start(db_.Db())) << service_.Errors(); }

  // A new client per request, with ten-second connect and read timeouts, so a service that never
  // answers fails the test instead of hanging it; the result is empty when no reply came.
  httplib::Result Get(const std::string& target) {
    httplib::Client client("127.0.0.1", service_.Port());
    client.set_connection_timeout(10);
    client.set_read_timeout(10);
    return client.Get(target);
  }

  // The submit request with every value escaped; digest over the raw values.
  std::string SubmitTarget(const std::string& driver, const std::string& track, const std::string& time,
                           const std::string& word) {
    // Values go escaped into the query, but the digest covers the raw values, so the service must
    // unescape before it checks: for "My Track" the query carries the escaped form and the digest
    // covers "My Track" itself.
    return std::string(kSubmit) + "?driver=" + UrlEscape(driver) + "&trackname=" + UrlEscape(track) +
           "&laptime=" + UrlEscape(time) + "&mdfive=" + leaderboard::SubmitDigest(driver, track, time, word);
  }

  // The reply body of a submit signed with the service's word.
  std::string Submit(const std::string& driver, const std::string& track, const std::string& time) {
    // "(no reply)" keeps a failed request from being dereferenced and shows up readably in a
    // failed EXPECT_EQ.
    const auto result = Get(SubmitTarget(driver, track, time, service_.Word()));
    return result ? result->body : "(no reply)";
  }

  std::string List(const std::string& track) {
    const auto result = Get(std::string(kList) + "?trackname=" + UrlEscape(track));
    return result ? result->body : "(no reply)";
  }

  // A new, empty database of the parameter's kind for each test.
  servertest::TestDatabase db_{GetParam()};
  // Every request comes from one address: no limit on submits.
  testsupport::LeaderboardService service_{"testwords", {"--submits-per-minute", "0"}};
};

TEST_P(LeaderboardServiceTest, SubmittedTimesComeBackInTheListFormat) {
  // The list reply is name and time pairs, each followed by a comma, fastest first, and an empty
  // body for a track with no times.
  EXPECT_EQ(List("Lazcon"), "");  // nothing yet: the empty reply
  EXPECT_EQ(Submit("Bob", "Lazcon", "62500"), "Time submitted!");
  EXPECT_EQ(Submit("Ann", "Lazcon", "61000"), "Time submitted!");
  EXPECT_EQ(List("Lazcon"), "Ann,61000,Bob,62500,");
  // Slower again: accepted, but the best stays; faster replaces it.
  EXPECT_EQ(Submit("Ann", "Lazcon", "65000"), "Time submitted!");
  EXPECT_EQ(Submit("Bob", "Lazcon", "60000"), "Time submitted!");
  // Bob's 60000 now beats Ann's 61000 and moves ahead; Ann keeps 61000 although 65000 came later.
  EXPECT_EQ(List("Lazcon"), "Bob,60000,Ann,61000,");
  EXPECT_EQ(List("Narp"), "");

  // Asked directly, so that the status and the content type can be checked as well as the body.
  const auto reply = Get(std::string(kList) + "?trackname=Lazcon");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->get_header_value("Content-Type"), "text/plain; charset=utf-8");
}

// Only a GET stores a time: a HEAD of the same request is refused.
TEST_P(LeaderboardServiceTest, AHeadRequestStoresNothing) {
  // A client of its own, because the fixture's Get only sends GET.
  httplib::Client client("127.0.0.1", service_.Port());
  client.set_read_timeout(10);
  const auto head = client.Head(SubmitTarget("Ann", "Lazcon", "61000", service_.Word()));
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 405);
  EXPECT_EQ(head->get_header_value("Allow"), "GET");
  // The list still being empty shows that the refused HEAD kept nothing.
  EXPECT_EQ(Get(std::string(kList) + "?trackname=Lazcon")->body, "");
}

TEST_P(LeaderboardServiceTest, NamesArriveIntactWhenEscaped) {
  // Each name holds a character that would split or change the query if it arrived unescaped; the
  // last is a two-byte UTF-8 letter.
  EXPECT_EQ(Submit("A&B#C", "My Track", "61000"), "Time submitted!");
  EXPECT_EQ(Submit("x=1+2%", "My Track", "62000"), "Time submitted!");
  EXPECT_EQ(Submit("\xc3\x89milie", "My Track", "63000"), "Time submitted!");
  EXPECT_EQ(List("My Track"), "A&B#C,61000,x=1+2%,62000,\xc3\x89milie,63000,");
  // The game's own form: the space as %20 and nothing else escaped.
  const std::string digest = leaderboard::SubmitDigest("Dee", "My Track", "64000", service_.Word());
  // The digest still covers "My Track" with a plain space, although the query carries %20.
  const auto plain = Get(std::string(kSubmit) + "?driver=Dee&trackname=My%20Track&laptime=64000&mdfive=" + digest);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->body, "Time submitted!");
  // Dee only has to appear in the list; its position is not checked.
  EXPECT_NE(List("My Track").find("Dee,64000,"), std::string::npos);
}

TEST_P(LeaderboardServiceTest, RefusesBadSubmissionsAndStaysUp) {
  const std::string word = service_.Word();
  const struct {
    std::string what;
    std::string target;
    int status;
  } cases[] = {
      {"wrong digest", SubmitTarget("Ann", "Lazcon", "61000", "wrongword"), 403},
      {"digest of other values", SubmitTarget("Ann", "Lazcon", "61000", word).replace(
                                     std::string(kSubmit).size() + 8, 3, "Bob"), 403},
      {"one-letter name", SubmitTarget("A", "Lazcon", "61000", word), 400},
      {"20-letter name", SubmitTarget(std::string(20, 'n'), "Lazcon", "61000", word), 400},
      {"40-character name", SubmitTarget(std::string(40, 'n'), "Lazcon", "61000", word), 400},
      {"comma in the name", SubmitTarget("Ann,1", "Lazcon", "61000", word), 400},
      {"control character", SubmitTarget("Ann\n", "Lazcon", "61000", word), 400},
      {"negative time", SubmitTarget("Ann", "Lazcon", "-61000", word), 400},
      {"time 0 (race not finished)", SubmitTarget("Ann", "Lazcon", "0", word), 400},
      {"time not a number", SubmitTarget("Ann", "Lazcon", "61s", word), 400},
      {"huge time", SubmitTarget("Ann", "Lazcon", "99999999999999999999", word), 400},
      {"track outside the names", SubmitTarget("Ann", "../Lazcon", "61000", word), 400},
      {"missing digest", std::string(kSubmit) + "?driver=Ann&trackname=Lazcon&laptime=61000", 400},
      {"repeated field", SubmitTarget("Ann", "Lazcon", "61000", word) + "&driver=Bob", 400},
      {"query too long", SubmitTarget("Ann", "Lazcon", "61000", word) + "&pad=" + std::string(3000, 'p'), 414},
  };
  // Each refused request still gets a reply, with the case's status, no success text and no comma,
  // so nothing that reads the list format could mistake it for rows.
  for (const auto& c : cases) {
    const auto result = Get(c.target);
    ASSERT_TRUE(result) << c.what << ": no reply";
    EXPECT_EQ(result->status, c.status) << c.what;
    EXPECT_EQ(result->body.find("Time submitted!"), std::string::npos) << c.what;
    EXPECT_EQ(result->body.find(','), std::string::npos) << c.what << ": a list reader would find rows";
  }
  // None of the refused submits stored a time.
  EXPECT_EQ(List("Lazcon"), "");
  // A list without a track name, a name that unescapes to "a/b" and an unknown path are each
  // refused.
  EXPECT_EQ(Get(std::string(kList))->status, 400);
  EXPECT_EQ(Get(std::string(kList) + "?trackname=a%2Fb")->status, 400);
  EXPECT_EQ(Get("/leaderboards/other.php")->status, 404);

  // Bytes that are no HTTP at all, and a connection dropped mid-request.
  for (const std::string& raw : {std::string("\x16\x03\x01garbage\r\n\r\n"), std::string("GET /leaderb")}) {
    // A raw socket sends the bytes and closes: the first string is not an HTTP request, the second
    // breaks off in the middle of the request line.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(service_.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(send(fd, raw.data(), raw.size(), 0), static_cast<ssize_t>(raw.size()));
    close(fd);
  }

  // After all of that the service still runs and takes a valid submit, here a twelve-character
  // name with an underscore.
  EXPECT_TRUE(service_.Running());
  EXPECT_EQ(Submit("Twelve_Chars", "Lazcon", "61000"), "Time submitted!");
  EXPECT_EQ(List("Lazcon"), "Twelve_Chars,61000,");
}

TEST_P(LeaderboardServiceTest, ListsTheTopTwentyFastestFirst) {
  for (int i = 0; i < 25; ++i) {
    // Since 7 and 25 share no factor, (i*7)%25 hits each of 0..24 exactly once: i=1 gives rank 7,
    // i.e. 66979, and i=18 gives 126%25=1, i.e. 60997.
    const int time = 60000 + 997 * ((i * 7) % 25);  // every time once, in shuffled order
    ASSERT_EQ(Submit("Driver" + std::to_string(i), "Narp", std::to_string(time)), "Time submitted!");
  }
  std::string expected;
  // For each of the 20 best ranks the loop finds the driver that got that rank: rank 0 is Driver0
  // with 60000, rank 1 is Driver18 with 60997; the five slowest are left out.
  for (int rank = 0; rank < 20; ++rank) {
    int driver = 0;
    while ((driver * 7) % 25 != rank) ++driver;
    expected += "Driver" + std::to_string(driver) + "," + std::to_string(60000 + 997 * rank) + ",";
  }
  EXPECT_EQ(List("Narp"), expected);
}

TEST_P(LeaderboardServiceTest, LogsEachRequestOnceWithoutTheWordOrDigest) {
  // Four GET requests follow: a good submit, a wrong digest, a list, and a name with a line break
  // in it.
  const std::string target = SubmitTarget("Ann", "Lazcon", "61000", service_.Word());
  ASSERT_EQ(Get(target)->body, "Time submitted!");
  ASSERT_EQ(Get(SubmitTarget("Bob", "Lazcon", "61000", "wrongword"))->status, 403);
  ASSERT_EQ(List("Lazcon"), "Ann,61000,");
  ASSERT_EQ(Get(SubmitTarget("Ann\n2026 fake line", "Lazcon", "61000", service_.Word()))->status, 400);
  // The log is read only after a stop with exit status 0, so it is complete.
  ASSERT_EQ(service_.Stop(), 0);

  const std::string log = service_.Output();
  // Neither the secret word nor the digest of the accepted submit may appear anywhere in the log.
  EXPECT_EQ(log.find(service_.Word()), std::string::npos);
  EXPECT_EQ(log.find(leaderboard::SubmitDigest("Ann", "Lazcon", "61000", service_.Word())), std::string::npos);
  size_t requestLines = 0;
  // Each request line holds " GET " once, so four requests give a count of four.
  for (size_t at = log.find(" GET "); at != std::string::npos; at = log.find(" GET ", at + 1)) ++requestLines;
  EXPECT_EQ(requestLines, 4u) << log;
  // Start-up, four requests, the stop: a name cannot add lines of its own.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 6) << log;
  // The line break in the name is logged escaped as %0A, so it cannot start a line of its own.
  EXPECT_NE(log.find("driver=Ann%0A2026%20fake%20line "), std::string::npos) << log;
  // The fields are logged by name in alphabetical order, not in the order they were sent, with the
  // digest shown as *, followed by the status.
  EXPECT_NE(log.find("driver=Ann laptime=61000 mdfive=* trackname=Lazcon 200"), std::string::npos) << log;
  // A refusal is logged with its status and the quoted reason.
  EXPECT_NE(log.find("403 \"Refused: digest does not match\""), std::string::npos) << log;
}

TEST_P(LeaderboardServiceTest, TimesOutliveARestart) {
  ASSERT_EQ(Submit("Ann", "Lazcon", "61000"), "Time submitted!");
  // Stopping and starting again on the same database must leave the stored time in the list.
  ASSERT_EQ(service_.Stop(), 0);
  ASSERT_TRUE(service_.Start(db_.Db())) << service_.Errors();
  EXPECT_EQ(List("Lazcon"), "Ann,61000,");
}

// Every TEST_P runs on both stores, and each run is named "SQLite" or "PostgreSQL".
INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardServiceTest, servertest::BothStores(), servertest::StoreKindName);

TEST(LeaderboardServiceStart, RefusesABadCommandLineOrDatabase) {
  testsupport::LeaderboardService badOption("testwords", {"--colour", "red"});
  // An unknown option stops the service with exit status 2 and names the option.
  EXPECT_FALSE(badOption.Start());
  EXPECT_EQ(badOption.Stop(), 2);
  EXPECT_NE(badOption.Errors().find("unknown option: --colour"), std::string::npos);

  testsupport::LeaderboardService folderAsDb;
  // The service's own folder, given as the database, is refused with exit status 1.
  EXPECT_FALSE(folderAsDb.Start(folderAsDb.Folder()));
  EXPECT_EQ(folderAsDb.Stop(), 1);
}

// A second service on a port that one listens on stops with a clear line
// instead of sharing the port (and its clients) with the first.
TEST(LeaderboardServiceStart, RefusesATakenPort) {
  testsupport::LeaderboardService first;
  ASSERT_TRUE(first.Start()) << first.Errors();
  // The second service is pointed at the port the first already listens on.
  testsupport::LeaderboardService second("testwords", {"--port", std::to_string(first.Port())});
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(second.Stop(), 1);
  EXPECT_NE(second.Errors().find("cannot listen on 127.0.0.1:" + std::to_string(first.Port()) +
                                 ": Address already in use"),
            std::string::npos)
      << second.Errors();
  // The refused second start leaves the first service running.
  EXPECT_TRUE(first.Running());
}

// A database it could only read would let it list but never keep a time:
// it does not start on one.
TEST(LeaderboardServiceStart, RefusesADatabaseItCannotWrite) {
  testsupport::LeaderboardService service;
  // A first run creates the database at DbPath; that file is then copied into a "db" folder that
  // is made read-only.
  ASSERT_TRUE(service.Start()) << service.Errors();
  ASSERT_EQ(service.Stop(), 0);
  const std::string db = service.Folder() + "db/leaderboard.db";
  std::filesystem::create_directory(service.Folder() + "db");
  std::filesystem::copy_file(service.DbPath(), db);
  testsupport::ReadOnlyFolder readOnly(service.Folder() + "db");
  // Where a folder cannot be made read-only, the test is skipped instead of passing without a
  // check.
  if (!readOnly.Active()) GTEST_SKIP() << "cannot make a folder read-only here";
  EXPECT_FALSE(service.Start(db));
  EXPECT_EQ(service.Stop(), 1);
  EXPECT_NE(service.Errors().find("database read-only: " + db), std::string::npos) << service.Errors();
  // The service is refused before it listens, so its output has no "listening" line.
  EXPECT_EQ(service.Output().find("listening"), std::string::npos) << service.Output();
}

}  // namespace
