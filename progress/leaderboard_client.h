#pragma once
// The online leaderboard's requests and their replies, apart from any
// screen: the upload of a race's run (the service replays it and lists the
// time only when the replay makes it), a board's list and a listed run's
// file. The service's base address is Engine.ini's "leaderboardurl".
#include <string>
#include <string_view>
#include <vector>

// Each request gives up after this long to connect, and after as long in all.
inline constexpr long kLeaderboardTimeoutSeconds = 5;
// An upload waits for the service to replay the run: longer.
inline constexpr long kRunUploadTimeoutSeconds = 30;

struct LeaderboardSettings {
  std::string url;  // base address, no trailing "/"
};
LeaderboardSettings ReadLeaderboardSettings();

// Percent-escapes every byte but letters, digits and "-._~", so that names
// holding "&", "#", "+", spaces or any other byte reach the service intact.
std::string UrlEscape(std::string_view text);

// Where a run is uploaded (POST, the run file as the body); with runBytes
// above 0 a track file follows the run's runBytes bytes in the body.
std::string RunUploadAddress(const LeaderboardSettings& settings, std::string_view driver, std::string_view track,
                             int time, size_t runBytes = 0);
// The board of races of that type and lap count; laps 0: the track's best laps.
std::string ListAddress(const LeaderboardSettings& settings, std::string_view track, int laps = 0, int raceType = 1);
// The same list with each row's run id (rows of three fields).
std::string ListWithRunsAddress(const LeaderboardSettings& settings, std::string_view track, int laps = 0,
                                int raceType = 1);
// A listed run's file, by the id the service gives it.
std::string RunFileAddress(const LeaderboardSettings& settings, std::string_view runId);

// What the service said when it did not take an upload, fit to show the
// player: its reason without the "Refused: " before it, one line, at most a
// hundred and some characters.
std::string RefusalReason(std::string_view reply);

// A submission was taken when the reply says so anywhere in it.
bool SubmissionAccepted(std::string_view reply);

struct LeaderboardEntry {
  std::string driver;
  int time = 0;  // ms
  std::string runId;  // with ListWithRunsAddress's reply; "" for none
};
struct LeaderboardList {
  std::vector<LeaderboardEntry> entries;  // in the reply's order
  bool complete = false;                  // the reply ended as it should, with a comma
};
// The list reply: fields separated by commas, read in pairs of driver name
// and time, every field followed by a comma. Pairs with an empty name are
// skipped; a reply cut short keeps the pairs read before the cut.
LeaderboardList ParseLeaderboard(std::string_view reply);
// The list with runs: rows of driver, time and run id, each field followed
// by a comma. Only whole rows are kept.
LeaderboardList ParseLeaderboardWithRuns(std::string_view reply);

// Reply text made safe for one log line: control characters become spaces
// and the text is cut to a few hundred bytes.
std::string ReplyForLog(std::string_view reply);
