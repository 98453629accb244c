/*
 * Installs a clock source that reads a shared atomic value, and removes it on destruction.
 */
#include "tests/support/fake_clock.h"

#include "platform/clock.h"

namespace testsupport {

FakeClock::FakeClock(int64_t startMs) : now_(std::make_shared<std::atomic<int64_t>>(startMs)) {
  plat::SetClockSource([now = now_] { return now->load(); });
}

FakeClock::~FakeClock() { plat::SetClockSource(nullptr); }

}  // namespace testsupport
