/*
 * Keeps one entry per connection key under one mutex: Opened starts the head clock, HeadArrived
 * judges and stops it, ReplySent restarts it, Closed forgets the key, and Sweep cuts heads still
 * open past the limit.
 */
#include "server/head_deadline.h"

#include <sys/socket.h>

namespace leaderboard {

void HeadDeadline::Opened(const void* key, int fd, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  connections_[key] = {fd, true, now};
}

bool HeadDeadline::HeadArrived(const void* key, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  const auto it = connections_.find(key);
  // An unknown key, never opened or already closed, counts as in time.
  if (it == connections_.end()) return true;
  // Exactly at the limit is still in time; Sweep cuts only past it.
  const bool inTime = now - it->second.since <= limit_;
  it->second.inHead = false;
  return inTime;
}

void HeadDeadline::ReplySent(const void* key, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  const auto it = connections_.find(key);
  if (it == connections_.end()) return;
  it->second.inHead = true;
  it->second.since = now;
}

void HeadDeadline::Closed(const void* key) {
  const std::lock_guard lock(mutex_);
  connections_.erase(key);
}

int HeadDeadline::Sweep(Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  int cut = 0;
  for (auto& [key, waiting] : connections_) {
    if (!waiting.inHead || now - waiting.since <= limit_) continue;
    ::shutdown(waiting.fd, SHUT_RDWR);
    // Once is enough; the server closes it when it notices.
    waiting.inHead = false;
    ++cut;
  }
  return cut;
}

}  // namespace leaderboard
