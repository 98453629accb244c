#pragma once
// The HTTP side of the service, on GNU libmicrohttpd: the game's GET paths,
// its run upload (a POST whose body is held to a bound, answered once the
// replay is done without holding a thread meanwhile), the board pages for
// browsers, one log line per request, and the limits that keep hostile clients
// from taking the service from everyone else. The server is event-driven:
// a slow or idle connection costs a socket and a few kilobytes, never a
// thread, and connections are capped per address and in all.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "server/board_html.h"
#include "server/head_deadline.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace leaderboard {

class BoardPages;
class LeaderboardHandlers;
class RequestLog;

inline constexpr const char* kSubmitPath = "/leaderboards/qb_submittime.php";
inline constexpr const char* kListPath = "/leaderboards/qb_leaderboard.php";
// POST: a run upload; GET: a kept run's file.
inline constexpr const char* kRunPath = kRunFilePath;
// Path and query together: far more than the longest honest request (a
// 64-character track name with every byte escaped is under 800).
inline constexpr size_t kMaxTargetBytes = 2048;
// All a connection may hold: the request head (so also the number and size
// of its headers; beyond it the reply is 431) and the reply's headers.
// The game's requests are a few hundred bytes.
inline constexpr size_t kConnectionMemoryBytes = 16 * 1024;

struct FrontLimits {
  int maxPerAddress = 16;
  int maxConnections = 512;
  int headSeconds = 10;
  int threads = 4;
  int logEveryList = 1;
};

class HttpFront {
public:
  HttpFront(const LeaderboardHandlers& handlers, const BoardPages& pages, RequestLog& log, FrontLimits limits);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // The bound port (port 0: a free one), or -1 when binding failed; then
  // BindError says why ("address already in use" for a port another
  // program holds: the socket never shares its port).
  int Bind(const std::string& host, int port);
  const std::string& BindError() const { return bindError_; }
  // Serves until Stop; false when it could not.
  bool Run();
  // From any thread.
  void Stop();

private:
  struct Callbacks;
  // The listening socket until the server takes it over.
  class OwnedFd {
  public:
    OwnedFd() = default;
    ~OwnedFd();
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    void Reset(int fd = -1);
    int Get() const { return fd_; }
    int Release();

  private:
    int fd_ = -1;
  };

  const LeaderboardHandlers& handlers_;
  const BoardPages& pages_;
  RequestLog& log_;
  FrontLimits limits_;
  HeadDeadline deadline_;
  OwnedFd listenFd_;
  std::string bindError_;
  std::atomic<unsigned> listsSeen_{0};
  // Connections waiting for a replay: the server is stopped only once none is.
  std::atomic<int> suspended_{0};
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
};

}  // namespace leaderboard
