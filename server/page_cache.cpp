/*
 * Serves a stored reply while its time has not passed, otherwise calls make and keeps a 200 reply
 * until now plus keep; with keep zero, every call makes the page anew.
 */
#include "server/page_cache.h"

namespace leaderboard {

Reply PageCache::Get(const std::string& key, const std::function<Reply()>& make, Clock::time_point now) {
  if (keep_.count() > 0) {
    const std::lock_guard lock(mutex_);
    // A page whose until equals now already counts as stale.
    if (const auto found = pages_.find(key); found != pages_.end() && now < found->second.until) {
      return found->second.reply;
    }
  }
  // Made outside the lock: a slow query holds up no other page.
  Reply reply = make();
  if (keep_.count() == 0 || reply.status != 200) return reply;
  const std::lock_guard lock(mutex_);
  if (pages_.size() >= maxPages_) {
    std::erase_if(pages_, [&](const auto& entry) { return entry.second.until <= now; });
    if (pages_.size() >= maxPages_) pages_.clear();
  }
  pages_.insert_or_assign(key, Kept{reply, now + keep_});
  return reply;
}

}  // namespace leaderboard
