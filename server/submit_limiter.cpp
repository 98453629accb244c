#include "server/submit_limiter.h"

#include <algorithm>

namespace leaderboard {

namespace {

// Addresses remembered before full buckets are dropped: bounds the memory a
// flood from many addresses can take.
constexpr size_t kMaxRemembered = 65536;

}  // namespace

SubmitLimiter::SubmitLimiter(int perMinute, int burst)
    : perSecond_(perMinute / 60.0), burst_(std::max(1, burst)) {}

bool SubmitLimiter::Allow(const std::string& address, Clock::time_point now) {
  if (perSecond_ <= 0) return true;
  const std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMaxRemembered) ForgetFull(now);
  auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!added) {
    const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
    bucket.updated = now;
  }
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

void SubmitLimiter::ForgetFull(Clock::time_point now) {
  // A bucket that has refilled is the same as no bucket.
  std::erase_if(buckets_, [&](const auto& entry) {
    const double seconds = std::chrono::duration<double>(now - entry.second.updated).count();
    return entry.second.tokens + seconds * perSecond_ >= burst_;
  });
  // Still full of live buckets: a flood from many addresses; start afresh
  // rather than grow.
  if (buckets_.size() >= kMaxRemembered) buckets_.clear();
}

}  // namespace leaderboard
