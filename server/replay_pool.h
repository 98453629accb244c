#pragma once
// The service's replays: a fixed number of worker processes
// (quorbit-verify) that replay uploaded runs with the game's own rules, fed
// from a bounded queue. Each worker is a process of its own, started with a
// fixed command line and no shell: an upload that crashes or hangs the rules
// costs that worker (it is killed at the time limit and started again),
// never the service, and the race's process-wide state is never shared
// between replays running at once. A full queue refuses at once.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/verify_protocol.h"

namespace leaderboard {

struct ReplaySettings {
  std::string verifier;  // the worker program's path
  std::string dataDir;   // the game's data folder, for the worker ("": its own default)
  int workers = 2;
  int queue = 32;        // jobs waiting beyond those being replayed
  std::chrono::milliseconds timeLimit{10000};
};

struct ReplayJob {
  std::string run;
  std::string track;  // "" for none
};

// A worker's verdict, or why there is none.
struct ReplayResult {
  std::optional<verify::Verdict> verdict;
  std::string failure;
};

class ReplayPool {
public:
  explicit ReplayPool(ReplaySettings settings);
  ~ReplayPool();
  ReplayPool(const ReplayPool&) = delete;
  ReplayPool& operator=(const ReplayPool&) = delete;

  // Queues the job; false at once when the queue is full. `done` is called
  // once, on one of the pool's threads.
  bool Submit(ReplayJob job, std::function<void(ReplayResult)> done);

private:
  struct Pending {
    ReplayJob job;
    std::function<void(ReplayResult)> done;
  };
  class Worker;
  void Serve();

  ReplaySettings settings_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Pending> queue_;
  int inFlight_ = 0;  // queued or being replayed
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace leaderboard
