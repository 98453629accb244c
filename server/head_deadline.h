#pragma once
// A deadline for each request head: from a connection's start, or the end of
// its last reply, the request line and headers must arrive within the limit.
// A client that sends a byte now and then (never idle, never done) would
// otherwise hold its connection for ever. Overdue connections are shut down
// (the server then sees them end and closes them). Safe to use from the
// server's threads and one sweeping thread.
#include <chrono>
#include <mutex>
#include <unordered_map>

namespace leaderboard {

class HeadDeadline {
public:
  using Clock = std::chrono::steady_clock;

  explicit HeadDeadline(Clock::duration limit) : limit_(limit) {}

  // key: the server's handle of the connection; fd: its socket.
  void Opened(const void* key, int fd, Clock::time_point now = Clock::now());
  // The head has arrived; false when it came too late to be answered.
  bool HeadArrived(const void* key, Clock::time_point now = Clock::now());
  // The reply is out: the next head's time starts.
  void ReplySent(const void* key, Clock::time_point now = Clock::now());
  // Called before the socket is closed, so a swept socket is never another
  // connection's that reused the number.
  void Closed(const void* key);
  // Shuts down every connection whose head is overdue; how many it did.
  int Sweep(Clock::time_point now = Clock::now());

private:
  struct Waiting {
    int fd;
    bool inHead;
    Clock::time_point since;
  };
  Clock::duration limit_;
  std::mutex mutex_;
  std::unordered_map<const void*, Waiting> connections_;
};

}  // namespace leaderboard
