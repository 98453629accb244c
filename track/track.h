#pragma once
// The track: a 30 x 24 grid of tiles on two levels (level 1 is the one that
// is drawn and raced on), placed objects, checkpoint lines, ten racing lines,
// the pit-lane line and the walls, plus the session state of the race or
// editor that runs on it. g_CurrentTrack is the one track of the game. The
// editor's operations are trackbuild/track_edit.h, its own state ui/.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "track/tile_set.h"
#include "track/lap_map.h"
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
  int mode = 1;  // 0 none, 1 editing, 2 racing, 3 paused, 4 editor menu
  int editing = 0;
  float scale = 1.0f;
  float mastertilesize = 256.0f;
  float tilesize = 256.0f;
  int trackw = kTrackW;
  int trackh = kTrackH;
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
  // How far along the lap a point lies (track/lap_map.h), kept up to date
  // with the first racing line and the checkpoints.
  mutable TLapMap lapmap;

  // A track with the tile set loaded.
  static std::shared_ptr<TTrack> Create();

  // Empties the grid and every list; name, colour and session stay.
  void EraseTrack();
  // Loads the carried "Inc/Tracks/<name>.trk" or else the saved one. An
  // unsafe name or a missing or unreadable file leaves the track erased
  // (an unsafe name not even that) and `name` as it was. True when loaded.
  bool LoadTrack(std::string_view trackname, int startmusic);
  // Writes g_SaveDir + "Tracks/<name>.trk". 0 when refused (unsafe name,
  // starting grid not complete) or not written, 1 when written. Each notice
  // (a text key) goes to `notice`.
  int SaveTrack(std::string_view trackname, const std::function<void(const std::string&)>& notice);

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
  // The point of the list nearest to (x, y), measured from (x + |g_CameraX|,
  // y + |g_CameraY|) when addcamera is not 0 (editor mouse); the first of
  // equally near points; null for an empty list.
  static TWayPointPtr GetNearestWaypoint(int x, int y, const TWayPointList& list, int addcamera);
  // GetNearestWaypoint over racing line `line` (0..9), answered from its
  // buckets: ships ask it many times an update. Null for a bad line.
  TWayPointPtr NearestOnRacingLine(int line, int x, int y) const;
  // The lap map, brought up to date with the lines.
  const TLapMap& LapMap() const;
  // The wall buckets, brought up to date with l_wallpoints.
  const TWallGrid& WallGrid() const;

  // Per-update work of the session: the zoom and camera while racing or
  // paused (the editor's states are handled by the editor).
  void Update();
  // Per-update input after the GUI events: pause and resume, the debug keys
  // while racing; keeps tilesize in step with the zoom.
  void CheckInput();

  // The race session (track/race_session.cpp, race_countdown.cpp,
  // race_info.cpp, lap_record.cpp).
  // Racing <-> paused. The game clock stands still while paused.
  void Pause();
  // The race display of the player's ship, and before the start the banner.
  // Drawn every racing or paused frame.
  void DrawInfo();
  // Shows the results screen, ships in finish order.
  void UpdateRaceInfoTable();
  // Invents finish times for computer ships still racing and awards points.
  void FinishRace();
  // Ends the session: finishes the race, asks a new record holder's name,
  // stores the lap record, tells the eliminator or survival verdict and
  // clears the race's sounds, messages and weapons.
  void Quit();
  // The same with the name question and the notices given to functions (for
  // tests): askName returns the typed text, or none when no box can be shown.
  void Quit(const std::function<std::optional<std::string>()>& askName,
            const std::function<void(const std::string&)>& notice);
  // Eases the zoom towards the view option (far out before the start, out
  // for the player's bomb), then moves the camera.
  void UpdateTrackScale();
  // Background net, walls, tiles and objects, blended t of the way from the
  // previous camera to the current one.
  void Draw(float t);
  // One of Draw's layers on its own, as Draw draws it (the frame benchmark
  // times them apart).
  enum class TrackLayer { kNet, kWalls, kTiles, kObjects };
  void DrawLayer(TrackLayer layer, float t) const;
  // The race's corner map (preview 0) or the track-choice preview.
  void DrawMiniMap(int preview);
  // Where the race's corner map lies on the screen (w 0 when it is off).
  MiniMapArea RaceMiniMapArea() const;
};

extern std::shared_ptr<TTrack> g_CurrentTrack;

// Wall colour code ("colwall" of Engine.ini), read when the track is made.
extern std::string g_WallColour;

// The tiles that carry the starting positions.
inline constexpr std::array<std::string_view, 3> kStartingGridTiles = {"Track_10.png", "Track_11.png",
                                                                        "Track_12.png"};
