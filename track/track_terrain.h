#pragma once
// The ground under a world point of the track level, read from the terrain
// pattern of the tile there: what the ships' physics drive on and what the
// track builder checks its lines against.
class TTrack;

// Terrain kinds.
inline constexpr int kTerrainBlank = 0;
inline constexpr int kTerrainTarmac = 1;
inline constexpr int kTerrainPitLane = 2;

// The terrain kind at (x, y) on grid level `level`: the cell (clamped to the
// grid) or the anchor of a covered cell, the point turned back by the tile's
// rotation and clamped into the pattern, and the pattern pixel's colour:
// (128,128,128) or (255,0,0) tarmac, (0,255,0) pit lane, anything else blank.
// No tile, a tile outside the tile set or a tile without pattern is blank.
int TrackTerrainAt(const TTrack& track, int level, double x, double y);
