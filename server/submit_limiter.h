#pragma once
// How many submits one address may make: a bucket per address that holds
// `burst` submits and refills at `perMinute`. An honest player submits once
// per race; a script filling a board from one address is held to the rate.
// Safe to use from several threads.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace leaderboard {

class SubmitLimiter {
public:
  using Clock = std::chrono::steady_clock;

  // perMinute 0: no limit.
  SubmitLimiter(int perMinute, int burst);

  // True when the address may submit now (and takes one submit from it).
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };
  void ForgetFull(Clock::time_point now);

  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace leaderboard
