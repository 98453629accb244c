#pragma once
// A clock the test moves by hand. While the object lives, plat::Millisecs()
// (and so every timed rule of the game) reads it; the real clock comes back
// when it goes.
#include <atomic>
#include <cstdint>
#include <memory>

namespace testsupport {

class FakeClock {
public:
  explicit FakeClock(int64_t startMs = 0);
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void Set(int64_t ms) { now_->store(ms); }
  void Advance(int64_t ms) { now_->fetch_add(ms); }
  int64_t Now() const { return now_->load(); }

private:
  std::shared_ptr<std::atomic<int64_t>> now_;
};

}  // namespace testsupport
