#pragma once
// What the service answers a request with, free of any HTTP library.
#include <string>
#include <string_view>

namespace leaderboard {

struct Reply {
  int status = 200;
  std::string body;
  std::string_view contentType = "text/plain; charset=utf-8";
  // How long a browser or proxy may keep it; 0: not at all.
  int cacheSeconds = 0;
};

// Refusal texts hold no comma, so a game reading one as a list finds no rows.
inline Reply Refused(int status, std::string_view why) { return {status, "Refused: " + std::string(why)}; }

}  // namespace leaderboard
