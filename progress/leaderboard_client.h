#pragma once
// The online leaderboard's two requests and their replies, apart from any
// screen. The service's base address and the word mixed into every
// submission's digest are Engine.ini's "leaderboardurl" and "leaderboardword".
#include <string>
#include <string_view>
#include <vector>

// Each request gives up after this long to connect, and after as long in all.
inline constexpr long kLeaderboardTimeoutSeconds = 5;

struct LeaderboardSettings {
  std::string url;   // base address, no trailing "/"
  std::string word;  // never written to the log
};
LeaderboardSettings ReadLeaderboardSettings();

// Percent-escapes every byte but letters, digits and "-._~", so that names
// holding "&", "#", "+", spaces or any other byte reach the service intact.
std::string UrlEscape(std::string_view text);

// MD5 of driver + track + time + word, as the service checks it.
std::string SubmitDigest(std::string_view driver, std::string_view track, int time, std::string_view word);

std::string SubmitAddress(const LeaderboardSettings& settings, std::string_view driver, std::string_view track,
                          int time);
std::string ListAddress(const LeaderboardSettings& settings, std::string_view track);
// The address with the digest's value blanked out, for the log.
std::string AddressForLog(std::string_view address);

// A submission was taken when the reply says so anywhere in it.
bool SubmissionAccepted(std::string_view reply);

struct LeaderboardEntry {
  std::string driver;
  int time = 0;  // ms
};
struct LeaderboardList {
  std::vector<LeaderboardEntry> entries;  // in the reply's order
  bool complete = false;                  // the reply ended as it should, with a comma
};
// The list reply: fields separated by commas, read in pairs of driver name
// and time, every field followed by a comma. Pairs with an empty name are
// skipped; a reply cut short keeps the pairs read before the cut.
LeaderboardList ParseLeaderboard(std::string_view reply);

// Reply text made safe for one log line: control characters become spaces
// and the text is cut to a few hundred bytes.
std::string ReplyForLog(std::string_view reply);
