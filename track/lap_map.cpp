#include "track/lap_map.h"

#include <algorithm>
#include <cmath>

#include "track/line_intersect.h"
#include "track/track.h"

namespace {

const TWayPointList* ReferenceLine(const TTrack& track) {
  for (const TWayPointList& line : track.l_waypoints) {
    if (line.size() >= 2) return &line;
  }
  return nullptr;
}

uint64_t Mix(uint64_t h, int64_t v) {
  h ^= static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

uint64_t FingerprintOf(const TTrack& track) {
  uint64_t h = 1469598103934665603ull;
  if (const TWayPointList* line = ReferenceLine(track)) {
    for (const TWayPointPtr& p : *line) h = Mix(Mix(Mix(h, p->id), p->x), p->y);
  }
  h = Mix(h, -1);
  for (const TWayLinePtr& w : track.l_waylines) h = Mix(Mix(Mix(Mix(Mix(h, w->id), w->x1), w->y1), w->x2), w->y2);
  return h;
}

// The point of segment (ax, ay)-(bx, by) nearest (x, y), as a fraction of
// the way along it within [lo, hi].
double NearestFraction(double ax, double ay, double bx, double by, double x, double y, double lo, double hi) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
  return std::clamp(t, lo, hi);
}

}  // namespace

void TLapMap::Refresh(const TTrack& track) {
  const uint64_t fingerprint = FingerprintOf(track);
  if (fingerprint == fingerprint_ && !px_.empty()) return;
  fingerprint_ = fingerprint;
  px_.clear();
  py_.clear();
  start_.clear();
  crossings_.clear();
  length_ = 0;
  const TWayPointList* line = ReferenceLine(track);
  if (!line) return;
  for (const TWayPointPtr& p : *line) {
    px_.push_back(p->x);
    py_.push_back(p->y);
  }
  const size_t m = px_.size();
  for (size_t i = 0; i < m; ++i) {
    start_.push_back(length_);
    const size_t j = (i + 1) % m;
    length_ += std::hypot(px_[j] - px_[i], py_[j] - py_[i]);
  }
  // Each checkpoint where the line crosses it, searched on from the one
  // before so a line that crosses itself finds them in lap order; one the
  // line never crosses is placed at the line's point nearest its middle.
  std::vector<TWayLinePtr> checkpoints = track.l_waylines;
  std::sort(checkpoints.begin(), checkpoints.end(), [](const TWayLinePtr& a, const TWayLinePtr& b) { return a->id < b->id; });
  size_t from = 0;
  for (const TWayLinePtr& w : checkpoints) {
    Crossing found;
    bool crossed = false;
    for (size_t n = 0; n < m && !crossed; ++n) {
      const size_t i = (from + n) % m, j = (i + 1) % m;
      const TInterceptPoint hit = LineIntersect(
          static_cast<float>(px_[i]), static_cast<float>(py_[i]), static_cast<float>(px_[j]), static_cast<float>(py_[j]),
          static_cast<float>(w->x1), static_cast<float>(w->y1), static_cast<float>(w->x2), static_cast<float>(w->y2));
      if (hit.intercept != 1) continue;
      crossed = true;
      found.segment = static_cast<int>(i);
      found.arc = start_[i] + static_cast<double>(hit.intercept_AB) * ((j == 0 ? length_ : start_[j]) - start_[i]);
    }
    if (!crossed) {
      const double mx = (w->x1 + w->x2) / 2.0, my = (w->y1 + w->y2) / 2.0;
      double best = -1;
      for (size_t i = 0; i < m; ++i) {
        const size_t j = (i + 1) % m;
        const double t = NearestFraction(px_[i], py_[i], px_[j], py_[j], mx, my, 0, 1);
        const double d = std::hypot(px_[i] + t * (px_[j] - px_[i]) - mx, py_[i] + t * (py_[j] - py_[i]) - my);
        if (best < 0 || d < best) {
          best = d;
          found.segment = static_cast<int>(i);
          found.arc = start_[i] + t * ((j == 0 ? length_ : start_[j]) - start_[i]);
        }
      }
    }
    from = static_cast<size_t>(found.segment);
    crossings_.push_back(found);
  }
}

double TLapMap::Along(int checkpoint, double x, double y) const {
  const size_t m = px_.size();
  if (m < 2 || length_ <= 0) return 0;
  const int count = static_cast<int>(crossings_.size());
  // Without checkpoints the whole loop is one stretch from the first point.
  Crossing from;
  double stretch = length_;
  if (count > 0) {
    const int k = checkpoint < 1 || checkpoint > count ? count : checkpoint;
    from = crossings_[static_cast<size_t>(k - 1)];
    const Crossing& to = crossings_[static_cast<size_t>(k % count)];
    stretch = std::fmod(to.arc - from.arc + length_, length_);
    if (stretch <= 0) stretch = length_;
  }
  // Walk the segments of the stretch from its start; offsets are measured
  // from the stretch's start.
  double bestDistance = -1, bestAlong = 0;
  size_t i = static_cast<size_t>(from.segment);
  double offset = start_[i] - from.arc;
  for (size_t n = 0; n <= m && offset < stretch; ++n) {
    const size_t j = (i + 1) % m;
    const double len = (j == 0 ? length_ : start_[j]) - start_[i];
    if (len > 0) {
      const double lo = std::max(0.0, -offset) / len, hi = std::min(1.0, (stretch - offset) / len);
      const double t = NearestFraction(px_[i], py_[i], px_[j], py_[j], x, y, lo, hi);
      // Squared: the same nearest point without a root per segment.
      const double dx = px_[i] + t * (px_[j] - px_[i]) - x, dy = py_[i] + t * (py_[j] - py_[i]) - y;
      const double d = dx * dx + dy * dy;
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        bestAlong = offset + t * len;
      }
    }
    offset += len;
    i = j;
  }
  return std::clamp(bestAlong, 0.0, stretch);
}

double TLapMap::FromStart(int checkpoint, double x, double y) const {
  const int count = static_cast<int>(crossings_.size());
  if (count == 0 || length_ <= 0) return Along(checkpoint, x, y);
  const int k = checkpoint < 1 || checkpoint > count ? count : checkpoint;
  const double from = std::fmod(crossings_[static_cast<size_t>(k - 1)].arc - crossings_[0].arc + length_, length_);
  // Each stretch ends where the next begins, the last at the start line.
  return from + Along(checkpoint, x, y);
}
