#pragma once
// The command line of quorbit-leaderboard (UsageText lists every option).
#include <optional>
#include <string>
#include <vector>

namespace leaderboard {

struct ServiceOptions {
  // Loopback unless told: a service open to the world is the operator's choice.
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port (the start-up line names it)
  // An SQLite file, or a PostgreSQL database as "postgresql://..." which
  // several instances of the service can share.
  std::string db = "leaderboard.db";
  // The word of the old submit's digest, which older games ship: anyone
  // holding one holds it, so it only matters with acceptUnverified.
  std::string word = "hovership";
  // Old submits of bare times go on the boards, marked unverified (private servers).
  bool acceptUnverified = false;
  // Runs the computer pilot flew for the player count (tests, private servers).
  bool acceptPilotRuns = false;
  // The replay worker ("": quorbit-verify beside this program) and the
  // game's data folder it reads ("": the worker's default).
  std::string verifier;
  std::string dataDir;
  int replayWorkers = 2;
  int replayQueue = 32;
  int replaySeconds = 10;
  // Connections from one address at once, and in all. The game opens one
  // per request, so a player never needs more than one or two.
  int maxPerAddress = 16;
  int maxConnections = 512;
  // Seconds a request head (request line and headers) may take to arrive,
  // counted from the connection's start or the end of its last reply.
  int headSeconds = 10;
  // Threads that answer requests; a slow client holds none of them.
  int threads = 4;
  // Submits one address may make in a minute (0: no limit).
  int submitsPerMinute = 6;
  int rowsPerTrack = 10'000;
  // The database file's largest size, in megabytes.
  int maxDbMegabytes = 1024;
  // One list or page request in N is logged; submits and refusals always are.
  int logEveryList = 1;
  // Seconds a board page is kept before it is made again (0: never kept).
  int pageSeconds = 5;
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
