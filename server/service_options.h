#pragma once
// The command line of quorbit-leaderboard:
//   quorbit-leaderboard [--port P] [--db FILE] [--word WORD] [--host ADDRESS]
#include <optional>
#include <string>
#include <vector>

namespace leaderboard {

struct ServiceOptions {
  std::string host = "0.0.0.0";
  int port = 8080;  // 0: any free port (the start-up line names it)
  std::string db = "leaderboard.db";
  // The game ships the same word as "leaderboardword" in Engine.ini, so the
  // two agree with no set-up. Anyone holding the game holds it.
  std::string word = "hovership";
};

struct ParsedOptions {
  std::optional<ServiceOptions> options;  // none: show error (or help) and stop
  std::string error;
  bool help = false;
};

// args without the program name.
ParsedOptions ParseServiceOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace leaderboard
