#pragma once
// The version of the race's rules a recorded run was made under. A run is
// only worth replaying under the rules it was raced with: raise this with
// every change to the rules, the pilots or the carried tuning that can
// change how a recorded race ends, so that an old run is refused by name
// instead of failing to reproduce.
#include <cstdint>

inline constexpr uint16_t kRulesVersion = 1;
