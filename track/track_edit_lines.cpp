// Editing the point lists (racing lines, pit lane, walls), the checkpoint
// lines and the placed objects.
#include <cmath>

#include "common/geometry.h"
#include "track/camera.h"
#include "track/editor_pointer.h"
#include "track/track.h"

namespace {

// Where a search from the mouse starts: the world point, or the plain point.
void SearchFrom(int x, int y, int addcamera, double& fromx, double& fromy) {
  fromx = x;
  fromy = y;
  // The camera offset is added by its magnitude, whatever its sign: x 100 with a camera x of -300
  // gives 400.
  if (addcamera != 0) {
    fromx += std::fabs(g_CameraX);
    fromy += std::fabs(g_CameraY);
  }
}

// The nearest end of the checkpoint lines: its line id and which end (1, 2).
struct NearestEnd {
  // Stays 0, with end 0, when the list is empty or no end lies nearer than the search's starting
  // bound.
  int id = 0;
  int end = 0;
  int x = 0, y = 0;
};

NearestEnd FindNearestEnd(const std::vector<TWayLinePtr>& lines, double fromx, double fromy) {
  NearestEnd best;
  double bestd = 100000000.0;
  for (const auto& line : lines) {
    for (int end = 1; end <= 2; ++end) {
      const int x = end == 1 ? line->x1 : line->x2;
      const int y = end == 1 ? line->y1 : line->y2;
      const double d = GetDistance(x, y, fromx, fromy);
      // Strict less-than keeps the first of equally near ends, with end 1 checked before end 2.
      if (d < bestd) {
        bestd = d;
        best = NearestEnd{line->id, end, x, y};
      }
    }
  }
  return best;
}

}  // namespace

void TTrack::PlaceWayPoint(TWayPointList& list, int snap) {
  const EditorPointer p = EditorPointer::Read();
  const int x = snap != 0 ? SnapDown(p.wx, kEditorSnap) : p.wx;
  const int y = snap != 0 ? SnapDown(p.wy, kEditorSnap) : p.wy;
  // Ctrl moves the list's nearest point to the pointer's spot and adds nothing.
  if (p.ctrl) {
    if (const TWayPointPtr nearest = GetNearestWaypoint(p.mousex, p.mousey, list, 1)) {
      nearest->x = x;
      nearest->y = y;
    }
    return;
  }
  // New ids follow the list size, so a fourth point gets id 4.
  auto point = std::make_shared<TWayPoint>();
  // Shift starts a new wall: a point with id 0 closes no segment.
  point->id = p.shift ? 0 : static_cast<int>(list.size()) + 1;
  point->x = x;
  point->y = y;
  list.push_back(point);
}

void TTrack::DeleteWayPoint(TWayPointList& list) {
  // Only the last point is removed; an empty list is left alone.
  if (!list.empty()) list.pop_back();
}

void TTrack::PlaceWayline() {
  const EditorPointer p = EditorPointer::Read();
  if (p.ctrl) {
    MoveNearestWayLineXY(p.mousex, p.mousey);
    return;
  }
  // A last line whose x2 is -1 or less is still open, so this click sets its second end instead of
  // starting a new line.
  if (!l_waylines.empty() && l_waylines.back()->x2 <= -1) {
    l_waylines.back()->x2 = p.wx;
    l_waylines.back()->y2 = p.wy;
    return;
  }
  auto line = std::make_shared<TWayLine>();
  line->id = static_cast<int>(l_waylines.size()) + 1;
  line->x1 = p.wx;
  line->y1 = p.wy;
  l_waylines.push_back(line);
}

void TTrack::DeleteWayline() {
  if (!l_waylines.empty()) l_waylines.pop_back();
}

void TTrack::GetNearestWayLineXY(int x, int y, int& outx, int& outy, int addcamera) const {
  // An empty list leaves outx and outy as the caller set them.
  if (l_waylines.empty()) return;
  double fromx = 0, fromy = 0;
  SearchFrom(x, y, addcamera, fromx, fromy);
  const NearestEnd nearest = FindNearestEnd(l_waylines, fromx, fromy);
  outx = nearest.x;
  outy = nearest.y;
}

void TTrack::MoveNearestWayLineXY(int x, int y) {
  if (l_waylines.empty()) return;
  double fromx = 0, fromy = 0;
  SearchFrom(x, y, 1, fromx, fromy);
  const NearestEnd nearest = FindNearestEnd(l_waylines, fromx, fromy);
  // The end jumps to the search point itself, truncated to whole numbers.
  const int tox = static_cast<int>(fromx), toy = static_cast<int>(fromy);
  for (const auto& line : l_waylines) {
    // Every line sharing that id has the same end moved.
    if (line->id != nearest.id) continue;
    (nearest.end == 1 ? line->x1 : line->x2) = tox;
    (nearest.end == 1 ? line->y1 : line->y2) = toy;
  }
}

void TTrack::PlaceObject() {
  // Nothing is placed unless the selected index names an object tile.
  if (!tileset || !tileset->ObjectTile(g_SelectedTile)) return;
  const EditorPointer p = EditorPointer::Read();
  auto ob = std::make_shared<TTileData>();
  ob->id = g_SelectedTile;
  ob->parentx = SnapDown(p.wx, obgrid);
  ob->parenty = SnapDown(p.wy, obgrid);
  ob->rotation = currentrot;
  // Shift puts the object at the front of the list instead of at the end.
  if (p.shift) {
    l_objects.insert(l_objects.begin(), ob);
  } else {
    l_objects.push_back(ob);
  }
}

int TTrack::GetClosestOb(int x, int y) const {
  int found = -1;
  double best = 9999999.0;
  int count = 0;
  for (const auto& ob : l_objects) {
    // Positions count from 1 to match RemoveObject; -1 means there are no objects, and ties keep
    // the earlier object.
    ++count;
    const double d = GetDistance(ob->parentx, ob->parenty, x, y);
    if (d < best) {
      best = d;
      found = count;
    }
  }
  return found;
}

void TTrack::RemoveObject(int position) {
  // A 1-based position: with three objects, 2 erases the middle one, while -1 or 4 does nothing.
  if (position < 1 || position > static_cast<int>(l_objects.size())) return;
  l_objects.erase(l_objects.begin() + (position - 1));
}
