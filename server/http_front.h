#pragma once
// The HTTP side of the service (cpp-httplib): the game's two GET paths,
// limits on what a request may carry, and one log line per request.
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace leaderboard {

class LeaderboardHandlers;
class RequestLog;

inline constexpr const char* kSubmitPath = "/leaderboards/qb_submittime.php";
inline constexpr const char* kListPath = "/leaderboards/qb_leaderboard.php";
// Path and query together: far more than the longest honest request (a
// 64-character track name with every byte escaped is under 800).
inline constexpr size_t kMaxTargetBytes = 2048;

class HttpFront {
public:
  HttpFront(const LeaderboardHandlers& handlers, RequestLog& log);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // The bound port (port 0: a free one), or -1 when binding failed.
  int Bind(const std::string& host, int port);
  // Serves until Stop; false when it could not.
  bool Run();
  // From any thread.
  void Stop();

private:
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace leaderboard
