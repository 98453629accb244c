// Walls on both edges of the circuit and of the pit road. An edge is cut
// where it runs inside another stretch of road (the pit lane leaving or
// joining, a crossing), so the walls leave those openings free and meet
// where two roads part.
#include <algorithm>
#include <cmath>

#include "trackbuild/derive.h"
#include "trackbuild/road_math.h"

namespace trackbuild {
namespace {

// Samples of a road's own centre line closer than this along the road are
// not "another stretch".
constexpr double kOwnReach = 300;
// Largest distance of a dropped point from the simplified wall.
constexpr double kTolerance = 0.75;

struct Road {
  const std::vector<RoadPose>& line;
  Stations st;
  bool closed;
};

bool InsideOther(const XY& q, const Road& own, double station, const std::vector<const Road*>& roads) {
  for (const Road* r : roads) {
    for (size_t j = 0; j < r->line.size(); ++j) {
      if (r == &own) {
        const double apart = own.closed ? own.st.Apart(own.st.at[j], station) : std::abs(own.st.at[j] - station);
        if (apart < kOwnReach) continue;
      }
      const RoadPose& c = r->line[j];
      const double reach = c.width / 2 - 0.5;
      const double dx = q.x - c.x, dy = q.y - c.y;
      if (dx * dx + dy * dy < reach * reach) return true;
    }
  }
  return false;
}

void Simplify(const std::vector<XY>& in, size_t a, size_t b, std::vector<XY>& out) {
  double worst = 0;
  size_t at = a;
  const double dx = in[b].x - in[a].x, dy = in[b].y - in[a].y;
  const double len = std::hypot(dx, dy);
  for (size_t i = a + 1; i < b; ++i) {
    // A closed wall starts and ends at one point: measure from that point.
    const double d = len < 1e-9 ? std::hypot(in[i].x - in[a].x, in[i].y - in[a].y)
                                : std::abs((in[i].x - in[a].x) * dy - (in[i].y - in[a].y) * dx) / len;
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst > kTolerance) {
    Simplify(in, a, at, out);
    Simplify(in, at, b, out);
  } else {
    out.push_back(in[b]);
  }
}

void AddWall(const std::vector<XY>& run, TTrack& track) {
  if (run.size() < 2) return;
  std::vector<XY> simple{run.front()};
  Simplify(run, 0, run.size() - 1, simple);
  for (size_t i = 0; i < simple.size(); ++i) {
    auto p = std::make_shared<TWayPoint>();
    // Id 0 starts a wall; the others take the list length plus one.
    p->id = i == 0 ? 0 : static_cast<int>(track.l_wallpoints.size()) + 1;
    p->x = static_cast<int>(std::lround(simple[i].x));
    p->y = static_cast<int>(std::lround(simple[i].y));
    track.l_wallpoints.push_back(p);
  }
}

// One edge of a road (-1 left, 1 right), cut into walls.
void EdgeWalls(const Road& road, double side, const std::vector<const Road*>& roads, TTrack& track) {
  const size_t n = road.line.size();
  std::vector<XY> edge(n);
  std::vector<bool> cut(n);
  for (size_t i = 0; i < n; ++i) {
    edge[i] = Beside(road.line[i], side * road.line[i].width / 2);
    cut[i] = InsideOther(edge[i], road, road.st.at[i], roads);
  }
  // A closed edge starts where a wall starts, so no wall is split at the seam.
  size_t first = 0;
  if (road.closed) {
    for (size_t i = 0; i < n; ++i)
      if (cut[(i + n - 1) % n] && !cut[i]) {
        first = i;
        break;
      }
  }
  const bool anyCut = std::find(cut.begin(), cut.end(), true) != cut.end();
  const size_t count = road.closed && !anyCut ? n + 1 : n;  // an uncut closed edge comes back to its start
  std::vector<XY> run;
  for (size_t k = 0; k < count; ++k) {
    const size_t i = (first + k) % n;
    if (!cut[i]) {
      // Reach one sample into an opening so that walls meet without a gap.
      if (run.empty() && k > 0 && cut[(i + n - 1) % n]) run.push_back(edge[(i + n - 1) % n]);
      run.push_back(edge[i]);
    } else if (!run.empty()) {
      run.push_back(edge[i]);
      AddWall(run, track);
      run.clear();
    }
  }
  AddWall(run, track);
}

}  // namespace

void DeriveWalls(const Layout& layout, TTrack& track) {
  track.l_wallpoints.clear();
  const Road loop{layout.loop, Stations(layout.loop, true), true};
  const Road pit{layout.pit, Stations(layout.pit, false), false};
  std::vector<const Road*> roads{&loop};
  if (!layout.pit.empty()) roads.push_back(&pit);
  for (const Road* r : roads)
    for (double side : {-1.0, 1.0}) EdgeWalls(*r, side, roads, track);
}

}  // namespace trackbuild
