#pragma once
// What the leaderboard's load programs print alike: a latency percentile and
// how busy the machine was.
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace loadfigures {

// The value at `fraction` (0..1) of the values' order; 0 for none.
inline double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

// /proc/loadavg's three figures.
inline std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace loadfigures
