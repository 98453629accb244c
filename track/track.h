#pragma once
// The track model: a 30 x 24 grid of tiles on two levels (level 1 is the one
// that is drawn and raced on), placed objects, checkpoint lines, ten racing
// lines, the pit-lane line and the walls, and the queries the rules ask of
// them. g_CurrentTrack is the one track of the game. Its file is
// track/track_store.h, its drawing view/, the editor's operations
// trackbuild/track_edit.h.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "track/tile_set.h"
#include "track/track_grid.h"
#include "track/track_types.h"

inline constexpr int kTrackW = 30;
inline constexpr int kTrackH = 24;
inline constexpr int kTrackLevels = 2;
inline constexpr int kRacingLines = 10;

using TTrackLevel = std::array<std::array<TTileData, kTrackH>, kTrackW>;  // [x][y]
using TWayPointList = std::vector<TWayPointPtr>;

class TTrack {
public:
  std::string name;
  float mastertilesize = 256.0f;
  int trackw = kTrackW;
  int trackh = kTrackH;
  // The used part of the grid, as the minimap draws it at 16 px a cell: its
  // origin's offset and its size (set by loading).
  int actualtrackw = 0;
  int actualtrackh = 0;
  int mapoffsetx = 0;
  int mapoffsety = 0;
  int i_Colour = 1;
  std::string s_Colour = "$FFFF0000";
  std::shared_ptr<TTileSet> tileset;
  std::array<TTrackLevel, kTrackLevels> tile_level{};  // [level][x][y]
  std::vector<TTileDataPtr> l_objects;
  std::vector<TWayLinePtr> l_waylines;
  std::array<TWayPointList, kRacingLines> l_waypoints;
  TWayPointList l_pitwaypoints;
  TWayPointList l_wallpoints;
  // Buckets of the walls and racing lines (track/track_grid.h); code that
  // moves their points in place clears them.
  mutable TWallGrid wallgrid;
  mutable std::array<TPointGrid, kRacingLines> linegrids;

  // A track with the tile set loaded.
  static std::shared_ptr<TTrack> Create();

  // Empties the grid and every list; name, colour and session stay.
  void EraseTrack();
  // Colour number 1..8 with its code; above 8 becomes 1, others keep the code.
  void SetTrackColour(int colour);

  // True when each starting-grid tile is anchored exactly once on level 1.
  bool HasCompleteGrid() const;
  // The text keys of the notices a save gives besides the grid check.
  std::vector<std::string> SaveWarnings() const;

  // The first point, in list order, whose id is at least `id`; else the
  // list's first point; null for an empty list. So the next point at or
  // after an id, wrapping round, is found in one pass.
  static TWayPointPtr GetWayPoint(int id, const TWayPointList& list);
  // The same over the checkpoint lines.
  TWayLinePtr GetWayLine(int id) const;
  // The point of the list nearest to (x, y); the first of equally near
  // points; null for an empty list.
  static TWayPointPtr GetNearestWaypoint(int x, int y, const TWayPointList& list);
  // GetNearestWaypoint over racing line `line` (0..9), answered from its
  // buckets: ships ask it many times an update. Null for a bad line.
  TWayPointPtr NearestOnRacingLine(int line, int x, int y) const;
  // The wall buckets, brought up to date with l_wallpoints.
  const TWallGrid& WallGrid() const;
};

extern std::shared_ptr<TTrack> g_CurrentTrack;

// Wall colour code ("colwall" of Engine.ini), read when the track is made.
extern std::string g_WallColour;

// The tiles that carry the starting positions.
inline constexpr std::array<std::string_view, 3> kStartingGridTiles = {"Track_10.png", "Track_11.png",
                                                                        "Track_12.png"};
