#pragma once
// The track editor's operations on a track, each with everything it needs
// given explicitly (cells, world points, tile indices, rotations): no mouse,
// keys or editor state is read here, so each can be driven by a test or a
// tool as well as by the editor's screen. World points are in track units.
#include <optional>

#include "track/track.h"

namespace trackedit {

// Placed pads snap to this grid, and so do wall points.
inline constexpr int kObjectGrid = 32;
inline constexpr int kWallSnap = 32;

// Cut towards zero to a multiple of step.
inline int SnapDown(int value, int step) { return value / step * step; }

struct Cell {
  int x = 0, y = 0;
};
// The grid cell that holds a world point (truncated, so it may lie off the grid).
Cell CellAt(const TTrack& track, int wx, int wy);

// Lays track tile `tile` turned by `rotation` (degrees, a multiple of 90)
// with its top-left cell at (cx, cy), first removing every tile it would
// overlap. False, with nothing changed, for a tile outside the palette or
// one that would reach past the grid's edge.
bool PlaceTile(TTrack& track, Cell at, int tile, int rotation);
// Empties the tile at a cell: a cell anywhere on a multi-cell tile removes
// all of it. Cells outside the grid are left alone.
void DeleteTile(TTrack& track, Cell at);

// Appends a point with id = the list's length + 1, or id 0 for a point that
// starts a new wall.
void AddWayPoint(TWayPointList& list, int wx, int wy, bool newWall);
// Moves the list's point nearest to the world point (fromx, fromy) to
// (tox, toy); nothing for an empty list.
void MoveNearestWayPoint(TWayPointList& list, int fromx, int fromy, int tox, int toy);
// Removes the list's last point, if any.
void DeleteWayPoint(TWayPointList& list);

// Checkpoint lines take two clicks: this sets the second end of the last
// line while it has only its first, else starts a new line (numbered from 1).
void PlaceWayline(TTrack& track, int wx, int wy);
// Removes the last checkpoint line, if any.
void DeleteWayline(TTrack& track);
// The end of a checkpoint line nearest to the world point (line by line,
// first end before second, the first of equals); an unset second end counts
// as (-1, -1). None with no lines.
std::optional<Cell> NearestWayLineEnd(const TTrack& track, double wx, double wy);
// Moves that nearest end, of every line sharing its id, to the world point.
void MoveNearestWayLineEnd(TTrack& track, int wx, int wy);

// A pad of object tile `tile` at the world point snapped to kObjectGrid,
// turned by `rotation`; in front of the list (drawn beneath the others)
// when `beneath`. False for a tile outside the object palette.
bool PlaceObject(TTrack& track, int wx, int wy, int tile, int rotation, bool beneath);
// The position (from 1) in the object list of the object nearest to the
// world point, the first of equals; -1 with no objects.
int GetClosestOb(const TTrack& track, int wx, int wy);
// Removes the object at that position (from 1), if there is one.
void RemoveObject(TTrack& track, int position);

// The next rotation of a tile (90 a turn, back to 0 above 270) and of a pad
// (15 a turn, left with `left`; back to 0 above 360, to 360 below 0).
int TurnTile(int rotation);
int TurnPad(int rotation, bool left);

}  // namespace trackedit
