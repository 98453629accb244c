#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "server/service_options.h"

namespace {

using leaderboard::ParseServiceOptions;

TEST(LeaderboardOptions, DefaultsAndEachOption) {
  const auto defaults = ParseServiceOptions({});
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->port, 8080);
  EXPECT_EQ(defaults.options->db, "leaderboard.db");
  EXPECT_EQ(defaults.options->word.size(), 9u);
  EXPECT_EQ(defaults.options->host, "127.0.0.1");  // this machine only, unless told
  EXPECT_FALSE(defaults.options->acceptUnverified);

  const auto set = ParseServiceOptions({"--port", "0", "--db", "/tmp/x.db", "--word", "abcdefghi", "--host", "::1"});
  ASSERT_TRUE(set.options) << set.error;
  EXPECT_EQ(set.options->port, 0);
  EXPECT_EQ(set.options->db, "/tmp/x.db");
  EXPECT_EQ(set.options->word, "abcdefghi");
  EXPECT_EQ(set.options->host, "::1");

  const auto limits = ParseServiceOptions({"--max-per-address", "3", "--max-connections", "50", "--head-seconds", "2",
                                           "--threads", "8", "--submits-per-minute", "0", "--rows-per-track", "100",
                                           "--log-every-list", "10", "--max-db-mb", "5"});
  ASSERT_TRUE(limits.options) << limits.error;
  EXPECT_EQ(limits.options->maxPerAddress, 3);
  EXPECT_EQ(limits.options->maxConnections, 50);
  EXPECT_EQ(limits.options->headSeconds, 2);
  EXPECT_EQ(limits.options->threads, 8);
  EXPECT_EQ(limits.options->submitsPerMinute, 0);
  EXPECT_EQ(limits.options->rowsPerTrack, 100);
  EXPECT_EQ(limits.options->logEveryList, 10);
  EXPECT_EQ(limits.options->maxDbMegabytes, 5);
}

TEST(LeaderboardOptions, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {"--port"},          {"--port", "65536"}, {"--port", "-1"}, {"--port", "80x"},
      {"--port", ""},      {"--word", ""},      {"--db"},         {"--verbose"},
      {"8080"},            {"--threads", "0"},  {"--max-per-address", "0"}, {"--head-seconds", "x"},
      {"--rows-per-track", "19"}, {"--submits-per-minute", "-1"},
  };
  for (const auto& args : bad) {
    const auto parsed = ParseServiceOptions(args);
    EXPECT_FALSE(parsed.options) << args.front();
    EXPECT_FALSE(parsed.error.empty()) << args.front();
  }
  EXPECT_TRUE(ParseServiceOptions({"--help"}).help);
}

}  // namespace

namespace {

// The value of a key=value line of the game's Engine.ini; none when absent.
std::optional<std::string> EngineIniValue(const std::string& key) {
  std::ifstream in(std::string(QUORBIT_DATA_DIR) + "/Settings/Engine.ini");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return std::nullopt;
}

// The game and the service agree with no set-up: the port the game ships is
// the service's default. No digest word ships: a word in every copy proves
// nothing.
TEST(LeaderboardOptions, DefaultsMatchWhatTheGameShips) {
  EXPECT_FALSE(EngineIniValue("leaderboardword"));
  const auto url = EngineIniValue("leaderboardurl");
  ASSERT_TRUE(url) << "Engine.ini names no leaderboard";
  const leaderboard::ServiceOptions defaults;
  const size_t colon = url->rfind(':');
  ASSERT_NE(colon, std::string::npos) << *url;
  EXPECT_EQ(std::atoi(url->c_str() + colon + 1), defaults.port) << *url;
}

}  // namespace
