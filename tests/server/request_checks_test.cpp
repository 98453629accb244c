#include <gtest/gtest.h>

#include "server/request_checks.h"
#include "server/submit_digest.h"
#include "track/track_name.h"

namespace {

using namespace leaderboard;

// The name kept for what was sent: none when refused.
TEST(LeaderboardChecks, DriverNames) {
  const std::optional<std::string> none;
  const struct {
    std::string name;
    std::optional<std::string> kept;
  } cases[] = {
      {"A", none},
      {"Al", "Al"},
      {"Twelve_Chars", "Twelve_Chars"},
      {"Thirteen_Char", none},
      {std::string(20, 'x'), none},
      {std::string(40, 'x'), none},
      {"", none},
      {"A&B#C", "A&B#C"},
      {"Ann,61000", none},  // would split the list reply into extra fields
      {"Tab\there", none},
      {"New\nline", none},
      {"Del\x7f", none},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},  // "été": 3 characters, 5 bytes
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},  // 12
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       none},                        // 13
      {"Ab\xc3", none},             // cut inside a character
      {"A\xc0\xafx", none},         // overlong "/"
      {"A\xed\xa0\x80", none},      // surrogate
      {"A\xc2\x85", none},          // C1 control (next line)
      {"\xf0\x9f\x9a\x80!", "\xf0\x9f\x9a\x80!"},  // a rocket and "!"
      // Spaces round a name are cut off; what is left must still be a name.
      {"  Ann  ", "Ann"},
      {"Ann Lee", "Ann Lee"},
      {"  ", none},
      {"\xc2\xa0\xc2\xa0\xc2\xa0", none},                // no-break spaces only
      {"\xe3\x80\x80" "Bo\xe3\x80\x80", "Bo"},              // ideographic spaces round it
      {" A ", none},                                        // one character once cut
      {"  Twelve_Chars  ", "Twelve_Chars"},
      // Format characters: invisible, or turning the text round.
      {"\xe2\x80\x8b\xe2\x80\x8b", none},                // zero-width spaces only
      {"An\xe2\x80\x8bn", none},                         // a zero-width space inside
      {"\xe2\x80\xae" "Ann", none},                         // right-to-left override
      {"Ann\xe2\x81\xa6x", none},                        // left-to-right isolate
      {"\xef\xbb\xbf" "Ann", none},                         // byte order mark
      {"Ann\xc2\xad", none},                              // soft hyphen
      {"Ann\xe2\x80\xa8" "Bo", none},                       // line separator
      {std::string(60, ' ') + "Ann", none},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanDriverName(c.name), c.kept) << '"' << c.name << '"';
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

// Track names arrive as UTF-8 and are read strictly: bytes that are no
// characters are refused, however the game would count them.
TEST(LeaderboardChecks, TrackNamesAreStrictUtf8) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"\xc3\xa9tang", true},
      {"\xe6\x9d\xb1\xe4\xba\xac", true},
      {"Lazcon\xff", false},         // no UTF-8 byte at all
      {"Laz\xc3", false},            // cut inside a character
      {"\xc3\xa9" + std::string(64, 't'), false},  // 65 characters
      {"\xa9tang", false},           // stray continuation byte
      {"A\xc0\xaf", false},          // overlong "/"
      {"A\xe0\x80\xaf", false},      // overlong "/", three bytes
      {"A\xed\xa0\x80", false},      // surrogate
      {"A\xf4\x90\x80\x80", false},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidTrackName(c.name), c.valid) << '"' << c.name << '"';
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
