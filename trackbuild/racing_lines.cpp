// The ten racing lines and the pit-lane line.
//
// Every racing line keeps a lateral offset from the centre line that changes
// smoothly along the lap: part of it follows the bends (line 0 hugs the
// inside of every bend, line 9 keeps to the outside), the rest is a lane of
// its own, so no two lines coincide and they never all pinch to one point.
// Offsets stay well inside the road edges, where the walls are, so a ship
// that runs a little wide of its line still does not touch a wall.
#include <algorithm>
#include <array>
#include <cmath>

#include "trackbuild/derive.h"
#include "trackbuild/road_math.h"

namespace trackbuild {
namespace {

// Pixels between the waypoints of a line; the pilots steer for a point at
// least 150 ahead, so closer points only make their aim steadier.
constexpr double kWaypointStep = 64;
// Clearance kept between any racing line and the road edge.
constexpr double kEdgeClearance = 28;
// Curvature (1/px) that counts as a full bend: anything tighter than a
// 300 radius (a 1x1 corner is 128, a 2x2 corner 384).
constexpr double kFullBend = 1.0 / 300;
// Smoothing half-widths in samples: the bend signal looks 160 px either way,
// so lines move across before a bend; the offsets a further 64 px.
constexpr int kBendWindow = 40;
constexpr int kOffsetWindow = 16;
// Share of the usable half-width that follows the bends; the rest is the lane.
constexpr double kBendShare = 0.6;
// Pilots aim 150 px ahead and so cut tight bends (a 1x1 corner's 128 radius)
// short: there every line moves out by up to kTightShift and keeps up to
// kTightCut further from the inside edge.
constexpr double kTightRadius = 128;
constexpr double kTightShift = 34;
constexpr double kTightCut = 46;

// Triangular moving average round a closed line.
std::vector<double> Smooth(const std::vector<double>& v, int half) {
  const int n = static_cast<int>(v.size());
  std::vector<double> out(v.size());
  for (int i = 0; i < n; ++i) {
    double sum = 0, weight = 0;
    for (int k = -half; k <= half; ++k) {
      const double w = half + 1 - std::abs(k);
      sum += w * v[static_cast<size_t>(((i + k) % n + n) % n)];
      weight += w;
    }
    out[static_cast<size_t>(i)] = sum / weight;
  }
  return out;
}

// Signed bend of the loop at each sample: +1 at `full` curvature or more to
// the right, -1 to the left.
std::vector<double> BendSignal(const std::vector<RoadPose>& loop, double full) {
  const size_t n = loop.size();
  std::vector<double> bend(n);
  for (size_t i = 0; i < n; ++i) {
    const RoadPose& a = loop[(i + n - 1) % n];
    const RoadPose& b = loop[(i + 1) % n];
    const double turn = std::remainder(b.heading - a.heading, 360.0);
    const double length = std::max(1e-6, std::hypot(b.x - a.x, b.y - a.y));
    bend[i] = std::clamp(Rad(turn) / length / full, -1.0, 1.0);
  }
  return Smooth(bend, kBendWindow);
}

TWayPointPtr Point(int id, XY at) {
  auto p = std::make_shared<TWayPoint>();
  p->id = id;
  p->x = static_cast<int>(std::lround(at.x));
  p->y = static_cast<int>(std::lround(at.y));
  return p;
}

}  // namespace

void DeriveRacingLines(const Layout& layout, TTrack& track) {
  const Stations st(layout.loop, true);
  const double start = StartLineStation(layout).value_or(0);
  const std::vector<double> bend = BendSignal(layout.loop, kFullBend);
  const std::vector<double> tight = BendSignal(layout.loop, 1 / kTightRadius);
  for (int k = 0; k < kRacingLines; ++k) {
    const double inside = 1.0 - 2.0 * k / (kRacingLines - 1);
    const double lane = ((3 * k) % 10) / 4.5 - 1.0;  // -1..1, a different order from `inside`
    std::vector<double> offset(layout.loop.size());
    for (size_t i = 0; i < offset.size(); ++i) {
      const double usable = std::max(8.0, layout.loop[i].width / 2 - kEdgeClearance);
      offset[i] = usable * std::clamp(kBendShare * inside * bend[i] + (1 - kBendShare) * lane, -1.0, 1.0);
    }
    offset = Smooth(Smooth(offset, kOffsetWindow), kOffsetWindow);
    auto& line = track.l_waypoints[static_cast<size_t>(k)];
    line.clear();
    // Waypoint 1 lies just past the start line, ahead of the whole grid.
    for (double s = start + 48; s < start + st.total - 32; s += kWaypointStep) {
      const size_t i = st.IndexAt(s);
      const double usable = std::max(8.0, layout.loop[i].width / 2 - kEdgeClearance);
      const double t = tight[i];
      const double off = std::clamp(offset[i] - t * kTightShift, -usable + std::max(0.0, -t) * kTightCut,
                                    usable - std::max(0.0, t) * kTightCut);
      line.push_back(Point(static_cast<int>(line.size()) + 1, Beside(layout.loop[i], off)));
    }
  }
}

void DerivePitLine(const Layout& layout, TTrack& track) {
  track.l_pitwaypoints.clear();
  if (layout.pit.empty()) return;
  const Stations st(layout.loop, true);
  auto add = [&](XY at) { track.l_pitwaypoints.push_back(Point(static_cast<int>(track.l_pitwaypoints.size()) + 1, at)); };
  // In along the centre line from well before the split, so that a ship on
  // any racing line passes within reach (120) of the first point.
  const double split = st.at[static_cast<size_t>(layout.pitSplit)];
  for (double s = split - 320; s < split; s += kWaypointStep) add(Beside(layout.loop[st.IndexAt(s)], 0));
  const Stations pit(layout.pit, false);
  for (double s = 0; s < pit.total; s += kWaypointStep) add(Beside(layout.pit[pit.IndexAt(s)], 0));
  const XY end = Beside(layout.pit.back(), 0);
  const TWayPoint& last = *track.l_pitwaypoints.back();
  if (std::hypot(end.x - last.x, end.y - last.y) > 16) add(end);
  // Out along the centre line until the ship is back on the road proper;
  // then it rejoins its racing line at the nearest point.
  const double merge = st.at[static_cast<size_t>(layout.pitMerge)];
  for (double s = merge + kWaypointStep; s <= merge + 256; s += kWaypointStep)
    add(Beside(layout.loop[st.IndexAt(s)], 0));
}

}  // namespace trackbuild
