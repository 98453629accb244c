/*
 * Time comes from a replaceable source, or else from a steady clock counted from its first
 * reading.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace plat {
namespace {

std::function<int64_t()>& Source() {
  static std::function<int64_t()> source;
  return source;
}

int64_t RealMillis() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration_cast<milliseconds>(steady_clock::now() - start).count();
}

}  // namespace

int Millisecs() {
  const int64_t ms = Source() ? Source()() : RealMillis();
  // The cast keeps the low 32 bits: past 2^31 ms, about 24.8 days, values turn negative and later
  // wrap to zero.
  return static_cast<int>(static_cast<uint32_t>(ms));
}

void SetClockSource(std::function<int64_t()> source) { Source() = std::move(source); }

int64_t CalendarMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Delay(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace plat
