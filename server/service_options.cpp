/*
 * Turns the argument list into ServiceOptions and builds the usage text from the same table. Each
 * numeric option in kNumbers points at its field and carries its range, so parsing, range checks
 * and the listed defaults share one source. String options and the two switches are handled by
 * name. Parsing stops at the first error or help flag and then returns no options.
 */
#include "server/service_options.h"

#include <charconv>

namespace leaderboard {

namespace {

// One integer flag: field is a pointer to the int member it sets, and least and most bound it
// inclusively.
struct NumberOption {
  const char* flag;
  int ServiceOptions::*field;
  int least, most;
  const char* help;
};

// --rows-per-track cannot go below 20, the same count as kListedRows.
constexpr NumberOption kNumbers[] = {
    {"--port", &ServiceOptions::port, 0, 65535, "TCP port, 0 for any free one"},
    {"--max-per-address", &ServiceOptions::maxPerAddress, 1, 10'000, "connections from one address at once"},
    {"--max-connections", &ServiceOptions::maxConnections, 1, 60'000, "connections in all"},
    {"--head-seconds", &ServiceOptions::headSeconds, 1, 3600, "seconds a request head may take to arrive"},
    {"--threads", &ServiceOptions::threads, 1, 256, "threads answering requests"},
    {"--submits-per-minute", &ServiceOptions::submitsPerMinute, 0, 1'000'000,
     "submits from one address in a minute, 0 for no limit"},
    {"--rows-per-track", &ServiceOptions::rowsPerTrack, 20, 100'000'000, "drivers kept per track, the slowest go"},
    {"--max-db-mb", &ServiceOptions::maxDbMegabytes, 1, 1'000'000, "largest database file, in megabytes"},
    {"--log-every-list", &ServiceOptions::logEveryList, 1, 1'000'000, "log one list or page request in N"},
    {"--page-seconds", &ServiceOptions::pageSeconds, 0, 3600, "seconds a board page is kept, 0 for none"},
    {"--replay-workers", &ServiceOptions::replayWorkers, 1, 256, "replay worker processes"},
    {"--replay-queue", &ServiceOptions::replayQueue, 0, 100'000, "uploads waiting for a replay, beyond it \"busy\""},
    {"--replay-seconds", &ServiceOptions::replaySeconds, 1, 3600, "seconds one replay may take"},
};

}  // namespace

std::string UsageText() {
  const ServiceOptions defaults;
  std::string text =
      "usage: quorbit-leaderboard [--port P] [--db FILE|postgresql://...] [--word WORD] [--host ADDRESS] [limits]\n"
      "  --db FILE                SQLite database file, created when missing (default " +
      defaults.db +
      ")\n"
      "  --db postgresql://USER@HOST:PORT/NAME\n"
      "                           a PostgreSQL database, which several instances may share\n"
      "                           (password in PGPASSWORD or ~/.pgpass, not on the command line)\n"
      "  --host ADDRESS           address to listen on (default " +
      defaults.host +
      ", this machine only)\n"
      "  --verifier PATH          the replay worker (default: quorbit-verify beside this program)\n"
      "  --data DIR               the game's data folder the replays read (default: the worker's)\n"
      "  --accept-unverified      old submits of bare times go on the boards, marked unverified\n"
      "  --word WORD              the word of the old submits' digests (default: the one older games ship)\n"
      "  --accept-pilot-runs      runs the computer pilot flew for the player count (tests only)\n";
  // Each flag plus " N" is padded to 23 characters, so after the two leading spaces its help
  // starts at column 27, like the written lines above. For example, "--port N" gets 15 spaces.
  for (const NumberOption& option : kNumbers) {
    std::string flag = std::string(option.flag) + " N";
    flag.resize(std::max<size_t>(flag.size(), 23), ' ');
    // defaults.*option.field reads the value from a default-built ServiceOptions, so the listed
    // defaults follow the struct.
    text += "  " + flag + "  " + option.help + " (default " + std::to_string(defaults.*option.field) + ")\n";
  }
  return text;
}

ParsedOptions ParseServiceOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  ServiceOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Help is honoured only when no earlier argument failed, because errors return at once.
    if (flag == "--help" || flag == "-h") {
      result.help = true;
      return result;
    }
    const NumberOption* number = nullptr;
    for (const NumberOption& option : kNumbers) {
      if (flag == option.flag) number = &option;
    }
    // The switches take no value, so they are handled before the value check.
    if (flag == "--accept-unverified" || flag == "--accept-pilot-runs") {
      (flag == "--accept-unverified" ? options.acceptUnverified : options.acceptPilotRuns) = true;
      continue;
    }
    if (!number && flag != "--db" && flag != "--word" && flag != "--host" && flag != "--verifier" &&
        flag != "--data") {
      result.error = "unknown option: " + flag;
      return result;
    }
    // An empty string counts as a missing value. A value that starts with "--" is accepted, so
    // "--db --port" sets db to "--port".
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      result.error = flag + " needs a value";
      return result;
    }
    const std::string& value = args[++i];
    if (number) {
      int parsed = -1;
      // from_chars must read the whole text as a decimal int. "8080x" stops short of the end,
      // "99999999999" overflows, and "+1" or " 1" are not read. Each of these gets the range
      // message.
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
      if (ec != std::errc() || end != value.data() + value.size() || parsed < number->least ||
          parsed > number->most) {
        result.error = flag + " needs a number from " + std::to_string(number->least) + " to " +
                       std::to_string(number->most);
        return result;
      }
      // A flag given twice keeps its last value.
      options.*number->field = parsed;
    } else if (flag == "--db") {
      options.db = value;
    } else if (flag == "--word") {
      options.word = value;
    } else if (flag == "--verifier") {
      options.verifier = value;
    } else if (flag == "--data") {
      options.dataDir = value;
    } else {
      options.host = value;
    }
  }
  // Options are set only after every argument has passed, so a partial result never comes back.
  result.options = options;
  return result;
}

}  // namespace leaderboard
