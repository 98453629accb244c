#pragma once
// Rendered pages kept for a few seconds, so that a board many browsers open
// at once costs the database one query in that time. Bounded: past
// `maxPages` the stale ones go, and when none is stale, all. Only whole
// pages (status 200) are kept. Safe to use from several threads.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/reply.h"

namespace leaderboard {

class PageCache {
public:
  using Clock = std::chrono::steady_clock;

  // keep 0: nothing is kept.
  explicit PageCache(std::chrono::seconds keep, size_t maxPages = 1024) : keep_(keep), maxPages_(maxPages) {}

  std::chrono::seconds Keep() const { return keep_; }
  // The kept page for key while it is fresh; otherwise make's, kept.
  Reply Get(const std::string& key, const std::function<Reply()>& make, Clock::time_point now = Clock::now());

private:
  struct Kept {
    Reply reply;
    Clock::time_point until;
  };
  std::chrono::seconds keep_;
  size_t maxPages_;
  std::mutex mutex_;
  std::unordered_map<std::string, Kept> pages_;
};

}  // namespace leaderboard
