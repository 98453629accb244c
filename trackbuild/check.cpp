/*
 * Checks a track for the faults named by Finding::Kind and turns each into a line of text.
 * CheckTrack runs the grid, checkpoint, racing-line, pit-line and pad checks in that order, adding
 * each fault to one list. The wall segments are built once and shared by the racing-line and
 * pit-line checks. Terrain is always read on grid level 1, and crossings come from LineIntersect.
 */
#include "trackbuild/check.h"

#include <algorithm>
#include <cmath>

#include "track/line_intersect.h"
#include "track/track_terrain.h"

namespace trackbuild {
namespace {

// Distance between terrain probes along a segment, in world units.
constexpr double kProbeStep = 4;

std::string At(double x, double y) {
  return "(" + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + ")";
}

struct Segment {
  float x1, y1, x2, y2;
};

// The first of `segs` that a wall crosses, or null.
const Segment* CrossedSegment(const std::vector<Segment>& segs, const std::vector<Segment>& walls) {
  // Segments are tried in order, each against every wall, so the finding names the first crossed
  // segment of the line, not the first wall.
  for (const Segment& s : segs)
    for (const Segment& w : walls)
      if (LineIntersect(s.x1, s.y1, s.x2, s.y2, w.x1, w.y1, w.x2, w.y2).intercept == 1) return &s;
  return nullptr;
}

// The segments of a line of points; a racing line closes back to its start.
std::vector<Segment> Segments(const TWayPointList& points, bool closed) {
  std::vector<Segment> out;
  // A single point gives no segment. Closing needs three points, because with two the closing
  // segment would only retrace the first one backwards.
  for (size_t i = 1; i < points.size(); ++i)
    out.push_back({static_cast<float>(points[i - 1]->x), static_cast<float>(points[i - 1]->y),
                   static_cast<float>(points[i]->x), static_cast<float>(points[i]->y)});
  if (closed && points.size() > 2)
    out.push_back({static_cast<float>(points.back()->x), static_cast<float>(points.back()->y),
                   static_cast<float>(points.front()->x), static_cast<float>(points.front()->y)});
  return out;
}

std::vector<Segment> WallSegments(const TTrack& track) {
  std::vector<Segment> out;
  const TWayPoint* prev = nullptr;
  for (const auto& w : track.l_wallpoints) {
    // A point with id 0 starts a new wall, so it joins nothing before it; the first point has no
    // predecessor either.
    if (prev && w->id > 0)
      out.push_back({static_cast<float>(prev->x), static_cast<float>(prev->y), static_cast<float>(w->x),
                     static_cast<float>(w->y)});
    prev = w.get();
  }
  return out;
}

// The first point of a segment list whose terrain `ok` refuses, if any.
template <typename Ok>
bool FirstBadPoint(const TTrack& track, const std::vector<Segment>& segs, Ok ok, double* bx, double* by) {
  for (const Segment& s : segs) {
    const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    // There is at least one step, and both ends are probed. A segment 10 long takes ceil(10/4) = 3
    // steps, probing at 0, 1/3, 2/3 and its end.
    const int steps = std::max(1, static_cast<int>(std::ceil(len / kProbeStep)));
    for (int i = 0; i <= steps; ++i) {
      const double x = s.x1 + (s.x2 - s.x1) * i / steps;
      const double y = s.y1 + (s.y2 - s.y1) * i / steps;
      if (!ok(TrackTerrainAt(track, 1, x, y))) {
        *bx = x;
        *by = y;
        return true;
      }
    }
  }
  return false;
}

using Kind = Finding::Kind;

Finding Found(Kind kind, int line = 0, double x = 0, double y = 0) {
  Finding f;
  f.kind = kind;
  f.line = line;
  f.x = static_cast<int>(x);
  f.y = static_cast<int>(y);
  return f;
}

void CheckCheckpoints(const TTrack& track, std::vector<Finding>& out) {
  if (track.l_waylines.empty()) out.push_back(Found(Kind::kNoCheckpoints));
  for (size_t i = 0; i < track.l_waylines.size(); ++i) {
    const TWayLine& l = *track.l_waylines[i];
    const int number = static_cast<int>(i) + 1;
    // Ids must run 1..n in list order; the finding keeps the position in line and the wrong id in
    // id.
    if (l.id != number) {
      Finding f = Found(Kind::kCheckpointId, number, l.x1, l.y1);
      f.id = l.id;
      out.push_back(f);
    }
    // The middle must be road while both ends must be blank, so the line spans the road from edge
    // to edge.
    const double mx = (l.x1 + l.x2) / 2.0, my = (l.y1 + l.y2) / 2.0;
    if (TrackTerrainAt(track, 1, mx, my) == kTerrainBlank) out.push_back(Found(Kind::kCheckpointOffRoad, number, mx, my));
    if (TrackTerrainAt(track, 1, l.x1, l.y1) != kTerrainBlank || TrackTerrainAt(track, 1, l.x2, l.y2) != kTerrainBlank)
      out.push_back(Found(Kind::kCheckpointShort, number, mx, my));
  }
}

// The ids of the checkpoint lines a closed line crosses, in travel order.
std::vector<int> CrossingOrder(const TTrack& track, const std::vector<Segment>& segs) {
  std::vector<int> order;
  for (const Segment& s : segs) {
    // Within one segment, nearer crossings come first.
    std::vector<std::pair<float, int>> here;
    for (const auto& l : track.l_waylines) {
      const auto hit = LineIntersect(s.x1, s.y1, s.x2, s.y2, static_cast<float>(l->x1), static_cast<float>(l->y1),
                                     static_cast<float>(l->x2), static_cast<float>(l->y2));
      // A point exactly on a checkpoint line ends one segment and starts the
      // next: count it once, with the segment it ends.
      if (hit.intercept == 1 && hit.intercept_AB > 0) here.emplace_back(hit.intercept_AB, l->id);
    }
    // Pairs sort by intercept first, so crossings within a segment come in travel order; equal
    // intercepts fall back to the id.
    std::sort(here.begin(), here.end());
    for (const auto& h : here) order.push_back(h.second);
  }
  return order;
}

// True when `order` is 1..n once each, starting anywhere and wrapping.
bool IsLapOrder(const std::vector<int>& order, int n) {
  if (static_cast<int>(order.size()) != n || n == 0) return false;
  // Each id must follow the one before, wrapping n to 1. With n = 3, "2 3 1" passes, while "1 3 2"
  // fails at its second entry.
  for (int i = 1; i < n; ++i)
    if (order[static_cast<size_t>(i)] != order[static_cast<size_t>(i - 1)] % n + 1) return false;
  return true;
}

void CheckRacingLines(const TTrack& track, const std::vector<Segment>& walls, std::vector<Finding>& out) {
  bool any = false;
  const int n = static_cast<int>(track.l_waylines.size());
  for (int k = 0; k < kRacingLines; ++k) {
    const auto& line = track.l_waypoints[static_cast<size_t>(k)];
    // Empty lines are skipped without a finding; any records whether at least one of the
    // kRacingLines lines has points.
    if (line.empty()) continue;
    any = true;
    if (line.size() == 1) {
      out.push_back(Found(Kind::kRacingLinePoint, k, line[0]->x, line[0]->y));
      continue;
    }
    const auto segs = Segments(line, true);
    double x = 0, y = 0;
    // Only tarmac counts here, so a racing line through the pit lane is reported, unlike in the
    // pit line's check.
    if (FirstBadPoint(track, segs, [](int t) { return t == kTerrainTarmac; }, &x, &y))
      out.push_back(Found(Kind::kRacingLineOffRoad, k, x, y));
    // With no checkpoint lines the order is not checked, since CheckCheckpoints already reports
    // kNoCheckpoints. The finding lists every crossing met, such as "1 2 2 3".
    if (const auto order = CrossingOrder(track, segs); n > 0 && !IsLapOrder(order, n)) {
      Finding f = Found(Kind::kRacingLineOrder, k, line[0]->x, line[0]->y);
      for (int id : order) f.crossings += (f.crossings.empty() ? "" : " ") + std::to_string(id);
      out.push_back(f);
    }
    if (const Segment* s = CrossedSegment(segs, walls)) out.push_back(Found(Kind::kWallOnRacingLine, k, s->x1, s->y1));
  }
  if (!any) out.push_back(Found(Kind::kNoRacingLine));
}

void CheckPitLine(const TTrack& track, const std::vector<Segment>& walls, std::vector<Finding>& out) {
  const auto segs = Segments(track.l_pitwaypoints, false);
  double x = 0, y = 0;
  // The pit line may run on pit lane or tarmac. An empty or one-point pit line gives no segments
  // and so no finding.
  if (FirstBadPoint(track, segs, [](int t) { return t != kTerrainBlank; }, &x, &y))
    out.push_back(Found(Kind::kPitLineOffRoad, 0, x, y));
  if (const Segment* s = CrossedSegment(segs, walls)) out.push_back(Found(Kind::kWallOnPitLine, 0, s->x1, s->y1));
}

}  // namespace

std::vector<Finding> CheckTrack(const TTrack& track) {
  std::vector<Finding> out;
  if (!track.HasCompleteGrid()) out.push_back(Found(Kind::kGrid));
  CheckCheckpoints(track, out);
  const auto walls = WallSegments(track);
  CheckRacingLines(track, walls, out);
  CheckPitLine(track, walls, out);
  // Objects with id 0 or 1 are the pads checked; their parentx/parenty is their centre in world
  // coordinates.
  for (const auto& pad : track.l_objects)
    if ((pad->id == 0 || pad->id == 1) && TrackTerrainAt(track, 1, pad->parentx, pad->parenty) == kTerrainBlank)
      out.push_back(Found(Kind::kPadOffRoad, 0, pad->parentx, pad->parenty));
  return out;
}

std::string Describe(const Finding& f) {
  const std::string at = At(f.x, f.y);
  const std::string checkpoint = "checkpoint " + std::to_string(f.line);
  const std::string racingLine = "racing line " + std::to_string(f.line);
  // Each Kind has its own case, so a new Kind needs one here. The empty string after the switch is
  // reached only for a value outside the enum.
  switch (f.kind) {
    case Kind::kGrid: return "grid: each starting-grid tile must be on the track exactly once";
    case Kind::kNoCheckpoints: return "checkpoint: the track has no checkpoint lines";
    case Kind::kCheckpointId: return checkpoint + ": has id " + std::to_string(f.id);
    case Kind::kCheckpointOffRoad: return checkpoint + ": its middle is off the road";
    case Kind::kCheckpointShort: return checkpoint + ": does not span the road (an end lies on it)";
    case Kind::kNoRacingLine: return "racing line: the track has no racing line";
    case Kind::kRacingLinePoint: return racingLine + ": has a single point";
    case Kind::kRacingLineOffRoad: return racingLine + ": leaves the tarmac at " + at;
    case Kind::kRacingLineOrder:
      return racingLine + ": does not cross the checkpoint lines once each in order (crosses" +
             (f.crossings.empty() ? "" : " " + f.crossings) + ")";
    case Kind::kWallOnRacingLine: return "wall: crosses " + racingLine + " at " + at;
    case Kind::kPitLineOffRoad: return "pit line: leaves the pit lane and tarmac at " + at;
    case Kind::kWallOnPitLine: return "wall: crosses the pit line at " + at;
    case Kind::kPadOffRoad: return "pad: the pad at " + at + " is off the road";
  }
  return {};
}

}  // namespace trackbuild
