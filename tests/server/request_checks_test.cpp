#include <gtest/gtest.h>

#include "server/request_checks.h"
#include "server/submit_digest.h"
#include "track/track_name.h"

namespace {

using namespace leaderboard;

TEST(LeaderboardChecks, DriverNames) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"A", false},
      {"Al", true},
      {"Twelve_Chars", true},
      {"Thirteen_Char", false},
      {std::string(20, 'x'), false},
      {std::string(40, 'x'), false},
      {"", false},
      {"A&B#C", true},
      {"  ", true},
      {"Ann,61000", false},  // would split the list reply into extra fields
      {"Tab\there", false},
      {"New\nline", false},
      {"Del\x7f", false},
      {"\xc3\xa9t\xc3\xa9", true},                                          // "été": 3 characters, 5 bytes
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", true},  // 12
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       false},                      // 13
      {"Ab\xc3", false},            // cut inside a character
      {"A\xc0\xafx", false},        // overlong "/"
      {"A\xed\xa0\x80", false},     // surrogate
      {"A\xc2\x85", false},         // C1 control (next line)
      {"\xf0\x9f\x9a\x80!", true},  // a rocket and "!"
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidDriverName(c.name), c.valid) << '"' << c.name << '"';
}

// The service must take every track name the game can have, and no other.
TEST(LeaderboardChecks, TrackNamesAgreeWithTheGame) {
  const std::string names[] = {"Lazcon", "Test_Track", "My Track", "", "a/b", "a\\b", "..", "x..y", "Tab\t",
                               std::string(64, 't'), std::string(65, 't'), "\xc3\xa9" + std::string(63, 't'),
                               "Del\x7f", "A&B#C", "100%"};
  for (const std::string& name : names) {
    EXPECT_EQ(IsValidTrackName(name), IsSafeTrackName(name)) << '"' << name << '"';
  }
  EXPECT_TRUE(IsValidTrackName("My Track"));
  EXPECT_FALSE(IsValidTrackName("../etc"));
}

TEST(LeaderboardChecks, RaceTimes) {
  const struct {
    std::string text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"61000", 61000},      {"1000", 1000},  {"999", std::nullopt},     {"0", std::nullopt},
      {"-5", std::nullopt},  {"+61000", std::nullopt}, {"61000.5", std::nullopt}, {"", std::nullopt},
      {"86400000", 86'400'000}, {"86400001", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"0061000", 61000},    {" 61000", std::nullopt}, {"6e4", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRaceTime(c.text), c.value) << '"' << c.text << '"';
}

TEST(LeaderboardDigest, Md5OfKnownTexts) {
  // RFC 1321's test suite.
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  // Every byte counts as itself, high ones and zero too.
  EXPECT_EQ(Md5Hex(std::string("\xff\x00", 2)), "e0e8bfafbb0689563b2fba789c97b3cc");
}

TEST(LeaderboardDigest, CoversDriverTrackTimeAndWordInThatOrder) {
  EXPECT_EQ(SubmitDigest("Ann", "Lazcon", "61000", "abcdefghi"), Md5Hex("AnnLazcon61000abcdefghi"));
  const std::string right = SubmitDigest("Ann", "Lazcon", "61000", "abcdefghi");
  EXPECT_TRUE(DigestMatches(right, right));
  std::string upper = right;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(DigestMatches(upper, right));
  EXPECT_FALSE(DigestMatches(SubmitDigest("Ann", "Lazcon", "61000", "abcdefghj"), right));
  EXPECT_FALSE(DigestMatches(right.substr(0, 31), right));
  EXPECT_FALSE(DigestMatches("", right));
}

}  // namespace
