// Checkpoint lines: line 1 on the start line, then evenly round the lap. A
// line never stands beside the pit lane (a ship in the pits would miss it and
// lose the lap) nor where another stretch of road comes close (a crossing).
#include <algorithm>
#include <cmath>

#include "trackbuild/derive.h"
#include "trackbuild/road_math.h"

namespace trackbuild {
namespace {

// Average spacing of the lines along the lap.
constexpr double kSpacing = 768;
// How far past each road edge a line reaches, so that it meets the walls.
constexpr double kOverhang = 10;
// Length of road either side of a line that must run nearly straight.
constexpr double kStraightReach = 96;

}  // namespace

void DeriveCheckpoints(const Layout& layout, TTrack& track) {
  const Stations st(layout.loop, true);
  const double start = StartLineStation(layout).value_or(0);
  const double lap = st.total;
  const int count = std::max(4, static_cast<int>(std::lround(lap / kSpacing)));
  const double spacing = lap / count;

  auto besidePit = [&](double s) {
    if (layout.pit.empty()) return false;
    const double from = st.at[static_cast<size_t>(layout.pitSplit)] - 128;
    const double to = st.at[static_cast<size_t>(layout.pitMerge)] + 128;
    const double span = std::fmod(to - from + 2 * lap, lap);
    return std::fmod(s - from + 2 * lap, lap) <= span;
  };
  auto crowded = [&](double s) {
    const RoadPose& p = layout.loop[st.IndexAt(s)];
    const double reach = p.width / 2 + 90;
    for (size_t j = 0; j < layout.loop.size(); ++j) {
      if (st.Apart(st.at[j], s) > 400 && std::hypot(layout.loop[j].x - p.x, layout.loop[j].y - p.y) < reach) return true;
    }
    return std::any_of(layout.pit.begin(), layout.pit.end(),
                       [&](const RoadPose& q) { return std::hypot(q.x - p.x, q.y - p.y) < reach; });
  };
  // A line across a tight wiggle could be crossed twice by a line that runs
  // off the centre, so lines stand where the road runs straight for a while.
  auto straight = [&](double s) {
    const double heading = layout.loop[st.IndexAt(s)].heading;
    for (double d = -kStraightReach; d <= kStraightReach; d += 8)
      if (std::abs(std::remainder(layout.loop[st.IndexAt(s + d)].heading - heading, 360.0)) > 12) return false;
    return true;
  };
  auto add = [&](double s) {
    const RoadPose& p = layout.loop[st.IndexAt(s)];
    const XY a = Beside(p, -(p.width / 2 + kOverhang));
    const XY b = Beside(p, p.width / 2 + kOverhang);
    auto line = std::make_shared<TWayLine>();
    line->id = static_cast<int>(track.l_waylines.size()) + 1;
    line->x1 = static_cast<int>(std::lround(a.x));
    line->y1 = static_cast<int>(std::lround(a.y));
    line->x2 = static_cast<int>(std::lround(b.x));
    line->y2 = static_cast<int>(std::lround(b.y));
    track.l_waylines.push_back(line);
  };

  add(start);
  for (int k = 1; k < count; ++k) {
    for (double shift = 0; shift < spacing * 0.45; shift += 16) {
      const double s = start + k * spacing + shift;
      if (!besidePit(s) && straight(s) && !crowded(s)) {
        add(s);
        break;
      }
    }
  }
}

}  // namespace trackbuild
