/*
 * Edits a TTrack by placing and deleting multi-cell track tiles, adding and moving waypoints and
 * waylines, placing and removing objects, and stepping rotations. A placed tile stores its id and
 * rotation in the anchor cell. Its other cells hold id -1 and point to the anchor through parentx
 * and parenty, so deleting any covered cell deletes the whole tile. Objects are addressed by their
 * 1-based position, which GetClosestOb returns and RemoveObject expects.
 */
#include "trackbuild/track_edit.h"

#include <string>

#include "common/geometry.h"
#include "shell/log.h"

namespace trackedit {

namespace {

constexpr int kTrackLevel = 1;

struct NearestEnd {
  int id = 0;
  int end = 0;  // 1 first, 2 second
  int x = 0, y = 0;
};

// Scans both ends of every line and keeps the closest; on a tie, the first end found wins.
NearestEnd FindNearestEnd(const std::vector<TWayLinePtr>& lines, double fromx, double fromy) {
  NearestEnd best;
  double bestd = 100000000.0;
  for (const auto& line : lines) {
    for (int end = 1; end <= 2; ++end) {
      const int x = end == 1 ? line->x1 : line->x2;
      const int y = end == 1 ? line->y1 : line->y2;
      const double d = GetDistance(x, y, fromx, fromy);
      if (d < bestd) {
        bestd = d;
        best = NearestEnd{line->id, end, x, y};
      }
    }
  }
  return best;
}

}  // namespace

// The division truncates toward zero, so small negative world coordinates fall into cell 0.
Cell CellAt(const TTrack& track, int wx, int wy) {
  return {static_cast<int>(static_cast<float>(wx) / track.mastertilesize),
          static_cast<int>(static_cast<float>(wy) / track.mastertilesize)};
}

void DeleteTile(TTrack& track, Cell at) {
  const int x = at.x, y = at.y;
  if (x < 0 || x >= track.trackw || y < 0 || y >= track.trackh) return;
  int w = 1;
  int h = w;
  LogWrite("W:" + std::to_string(w) + " H:" + std::to_string(h));
  // Only an anchor whose id the tileset knows widens the cleared area; otherwise a single cell is
  // cleared.
  const TTileData& anchor = track.tile_level[kTrackLevel][x][y];
  if (const TTile* tile = track.tileset ? track.tileset->TrackTile(anchor.id) : nullptr) {
    w = tile->CellsWide();
    h = tile->CellsHigh();
  }
  for (int i = x; i < x + w && i < track.trackw; ++i) {
    for (int j = y; j < y + h && j < track.trackh; ++j) {
      LogWrite("Deleting Tile: " + std::to_string(i) + "," + std::to_string(j));
      TTileData& cell = track.tile_level[kTrackLevel][i][j];
      // A cell with a parent coordinate of 0 or more belongs to a tile anchored elsewhere;
      // deleting that anchor clears the rest of that tile.
      const bool covered = cell.parentx >= 0 || cell.parenty >= 0;
      const int px = cell.parentx, py = cell.parenty;
      // The cell is emptied before its anchor goes: a file whose covered
      // cells point at each other then ends instead of recursing for ever.
      cell = TTileData{};
      if (covered && (px != i || py != j)) {
        LogWrite("Delete parent");
        DeleteTile(track, {px, py});
      }
    }
  }
}

bool PlaceTile(TTrack& track, Cell at, int tile, int rotation) {
  const TTile* picture = track.tileset ? track.tileset->TrackTile(tile) : nullptr;
  if (!picture) return false;
  const int w = picture->CellsWide();
  const int h = picture->CellsHigh();
  const int cx = at.x, cy = at.y;
  LogWrite("PLACE EditLevel 2 W:" + std::to_string(w) + " H:" + std::to_string(h) + " id:" + std::to_string(tile));
  // A tile cut off by the grid's edge would not be whole, so it is refused.
  if (cx < 0 || cy < 0 || cx + w > track.trackw || cy + h > track.trackh) return false;
  // Every target cell is cleared first, which also removes any older tile overlapping the area
  // through its anchor.
  for (int i = cx; i < cx + w; ++i) {
    for (int j = cy; j < cy + h; ++j) DeleteTile(track, {i, j});
  }
  for (int i = cx; i < cx + w; ++i) {
    // Covered cells get id -1 and point at the anchor; the anchor is then overwritten with the
    // tile id, the rotation and parent -1, -1.
    for (int j = cy; j < cy + h; ++j) track.tile_level[kTrackLevel][i][j] = TTileData{-1, 0, cx, cy, 0};
  }
  track.tile_level[kTrackLevel][cx][cy] = TTileData{tile, rotation, -1, -1, 0};
  return true;
}

void AddWayPoint(TWayPointList& list, int wx, int wy, bool newWall) {
  auto point = std::make_shared<TWayPoint>();
  // A point with id 0 closes no segment: it starts a new wall.
  point->id = newWall ? 0 : static_cast<int>(list.size()) + 1;
  point->x = wx;
  point->y = wy;
  list.push_back(point);
}

void MoveNearestWayPoint(TWayPointList& list, int fromx, int fromy, int tox, int toy) {
  if (const TWayPointPtr nearest = TTrack::GetNearestWaypoint(fromx, fromy, list)) {
    nearest->x = tox;
    nearest->y = toy;
  }
}

void DeleteWayPoint(TWayPointList& list) {
  if (!list.empty()) list.pop_back();
}

void PlaceWayline(TTrack& track, int wx, int wy) {
  auto& lines = track.l_waylines;
  // A last line whose second x is -1 or less counts as open, so this click sets its second end
  // instead of starting a new line.
  if (!lines.empty() && lines.back()->x2 <= -1) {
    lines.back()->x2 = wx;
    lines.back()->y2 = wy;
    return;
  }
  auto line = std::make_shared<TWayLine>();
  line->id = static_cast<int>(lines.size()) + 1;
  line->x1 = wx;
  line->y1 = wy;
  lines.push_back(line);
}

void DeleteWayline(TTrack& track) {
  if (!track.l_waylines.empty()) track.l_waylines.pop_back();
}

std::optional<Cell> NearestWayLineEnd(const TTrack& track, double wx, double wy) {
  if (track.l_waylines.empty()) return std::nullopt;
  const NearestEnd nearest = FindNearestEnd(track.l_waylines, wx, wy);
  return Cell{nearest.x, nearest.y};
}

void MoveNearestWayLineEnd(TTrack& track, int wx, int wy) {
  if (track.l_waylines.empty()) return;
  const NearestEnd nearest = FindNearestEnd(track.l_waylines, wx, wy);
  // Every line with the nearest id is changed; the chosen end (1 or 2) decides which coordinates
  // move.
  for (const auto& line : track.l_waylines) {
    if (line->id != nearest.id) continue;
    (nearest.end == 1 ? line->x1 : line->x2) = wx;
    (nearest.end == 1 ? line->y1 : line->y2) = wy;
  }
}

bool PlaceObject(TTrack& track, int wx, int wy, int tile, int rotation, bool beneath) {
  if (!track.tileset || !track.tileset->ObjectTile(tile)) return false;
  auto ob = std::make_shared<TTileData>();
  ob->id = tile;
  // Objects keep their snapped world position in parentx and parenty.
  ob->parentx = SnapDown(wx, kObjectGrid);
  ob->parenty = SnapDown(wy, kObjectGrid);
  ob->rotation = rotation;
  if (beneath) {
    track.l_objects.insert(track.l_objects.begin(), ob);
  } else {
    track.l_objects.push_back(ob);
  }
  return true;
}

int GetClosestOb(const TTrack& track, int wx, int wy) {
  int found = -1;
  double best = 9999999.0;
  int count = 0;
  for (const auto& ob : track.l_objects) {
    // count is 1-based, and -1 is returned when there are no objects.
    ++count;
    const double d = GetDistance(ob->parentx, ob->parenty, wx, wy);
    if (d < best) {
      best = d;
      found = count;
    }
  }
  return found;
}

void RemoveObject(TTrack& track, int position) {
  if (position < 1 || position > static_cast<int>(track.l_objects.size())) return;
  track.l_objects.erase(track.l_objects.begin() + (position - 1));
}

int TurnTile(int rotation) {
  rotation += 90;
  // Steps through 0, 90, 180 and 270, then back to 0.
  return rotation > 270 ? 0 : rotation;
}

int TurnPad(int rotation, bool left) {
  // Steps by 15 degrees: going right past 360 gives 0, and going left below 0 gives 360.
  rotation += left ? -15 : 15;
  if (rotation > 360) rotation = 0;
  if (rotation < 0) rotation = 360;
  return rotation;
}

}  // namespace trackedit
