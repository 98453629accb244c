#include "server/service_options.h"

#include <charconv>

namespace leaderboard {

std::string UsageText() {
  const ServiceOptions defaults;
  return "usage: quorbit-leaderboard [--port P] [--db FILE] [--word WORD] [--host ADDRESS]\n"
         "  --port P        TCP port, 0 for any free one (default " +
         std::to_string(defaults.port) +
         ")\n"
         "  --db FILE       SQLite database file, created when missing (default " +
         defaults.db +
         ")\n"
         "  --word WORD     the word mixed into submit digests (default: the one the game ships)\n"
         "  --host ADDRESS  address to listen on (default " +
         defaults.host + ")\n";
}

ParsedOptions ParseServiceOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  ServiceOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      result.help = true;
      return result;
    }
    if (flag != "--port" && flag != "--db" && flag != "--word" && flag != "--host") {
      result.error = "unknown option: " + flag;
      return result;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      result.error = flag + " needs a value";
      return result;
    }
    const std::string& value = args[++i];
    if (flag == "--port") {
      int port = -1;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
        result.error = "--port needs a number from 0 to 65535";
        return result;
      }
      options.port = port;
    } else if (flag == "--db") {
      options.db = value;
    } else if (flag == "--word") {
      options.word = value;
    } else {
      options.host = value;
    }
  }
  result.options = options;
  return result;
}

}  // namespace leaderboard
