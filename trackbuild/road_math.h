#pragma once
// Small helpers for walking the sampled centre line of a closed circuit.
#include <cmath>
#include <numbers>
#include <vector>

#include "trackbuild/layout.h"

namespace trackbuild {

inline double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

struct XY {
  double x = 0, y = 0;
};

// The point `offset` pixels to the right of the travel direction.
inline XY Beside(const RoadPose& p, double offset) {
  return {p.x - std::sin(Rad(p.heading)) * offset, p.y + std::cos(Rad(p.heading)) * offset};
}

// Distance along a line of samples: stations[i] is the length up to sample
// i; a closed line's total length includes the step back to sample 0.
struct Stations {
  std::vector<double> at;
  double total = 0;

  Stations(const std::vector<RoadPose>& line, bool closed) {
    at.reserve(line.size());
    double s = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (i > 0) s += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
      at.push_back(s);
    }
    total = s;
    if (closed && line.size() > 1) total += std::hypot(line.front().x - line.back().x, line.front().y - line.back().y);
  }

  // The sample at or just before a station (wrapped into the line's length).
  size_t IndexAt(double station) const {
    if (total > 0) station = std::fmod(std::fmod(station, total) + total, total);
    size_t lo = 0, hi = at.size();
    while (hi - lo > 1) {
      const size_t mid = (lo + hi) / 2;
      (at[mid] <= station ? lo : hi) = mid;
    }
    return lo;
  }

  // Shortest distance between two stations round the closed line.
  double Apart(double a, double b) const {
    const double d = std::fmod(std::abs(a - b), total);
    return std::min(d, total - d);
  }
};

}  // namespace trackbuild
