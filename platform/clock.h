#pragma once
// Wall clock in milliseconds. Game code reads time only through here, so tests
// can replace the source with a fake clock.
#include <cstdint>
#include <functional>

namespace plat {

// Milliseconds since an arbitrary start, truncated to 32 bits as the game
// keeps its clocks in int.
int Millisecs();

// Replaces the time source; an empty function restores the real clock.
void SetClockSource(std::function<int64_t()> source);

// Milliseconds since 1970 from the calendar clock (never faked): a value that
// differs from run to run, for seeding the random streams.
int64_t CalendarMillis();

// Sleeps the calling thread (the real one; a fake clock is not advanced).
void Delay(int ms);

}  // namespace plat
