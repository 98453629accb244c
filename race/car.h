#pragma once
// The ships: TCar is one racer, the human's or a computer-piloted one, in
// the roster of a race world (race/race_world.h); the roster's order after
// a sort is the ranking. Class functions ending in "All" act on a world's
// whole roster.
#include <memory>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/image.h"
#include "race/coll_circle.h"
#include "race/race_events.h"
#include "race/race_world.h"
#include "race/replay_frame.h"
#include "race/ship_controls.h"
#include "track/track_types.h"

// One afterimage behind a fast ship.
struct TBlur {
  float x = 0, y = 0;  // world position
  float a = 0;         // alpha
  float r = 0;         // rotation, degrees
  float s = 1;         // scale

  static TBlur CreateBlur(int x, int y, float a, float r);
};

// One fixed update of the player's best lap on a track (race/ghost_lap.h).
struct TGhostFrame {
  float x = 0, y = 0;
  float direction = 0;  // degrees
};

// Where the player's lap under way began, to keep it when it beats the
// stored best (race/ghost_lap.cpp).
struct TGhostRecorder {
  int lapstarttime = -1;  // the lap start it has seen last
  int laps = -1;          // lapscomplete at that start
  size_t firstframe = 0;  // the lap's first frame in l_ReplayFrames
  int besttime = 0;       // ms of the stored best lap; 0 = none
  int shipid = 0;         // the ship the stored best was flown in
};

// A ship of the ship table: who it is and its ratings, from which its race
// stats are made anew for every race.
struct TShipStats {
  std::string name;
  std::string colour;  // "RRGGBB"
  double shield = 0, handling = 0, acceleration = 0, topspeed = 0;
};

class TCar;
using TCarPtr = std::shared_ptr<TCar>;

class TCar {
public:
  TRaceWorld* world = nullptr;  // the race it is in (TRaceWorld::Add)
  int randno = 0;       // 1..1000, drawn each race: orders the grid among ships without a finish time
  int id = 0;           // 1..12, row of the ship table
  std::string name;
  int controller = 0;  // 1 the human's ship, 0 computer pilot
  bool pilottookover = false;  // the pilot flies the human's ship since its race ended
  bool autopilot = false;      // the pilot flies the human's ship all race (the debug pilot)
  double damage = 0;   // 100 = destroyed
  int dietime = 0;
  double kers = 0;  // boost reserve 0..100
  int gassing = 0;  // 1 thrust, 0 coast, -1 brake / reverse
  int pitting = 0;
  int position = 0;  // 1 = leading; 0 right after a reset
  int lastwallcollision = 0;
  double x = 100, y = 100;
  double oldx = 100, oldy = 100;
  double xvel = 0, yvel = 0;  // knock-back
  float speed = 0;            // along direction
  float drift = 0;            // sideways
  float steer = 0;
  float direction = 0;  // degrees
  float olddirection = 0;
  int terrain = 0;  // 0 blank, 1 tarmac, 2 pit lane
  int oldterrain = 0;
  std::vector<TBlur> l_blur;
  int lastblur = 0;
  // One frame per fixed update of the race so far. A deque grows in small
  // blocks: no doubling reserve, no copy of a long race when it grows.
  std::deque<TReplayFrame> l_ReplayFrames;
  float gsteer = 0;
  // The ghost of the best lap on this track, flown beside the player's ship
  // (race/ghost_lap.h): where it is drawn, blended from oldgx/oldgy.
  double gx = 100, gy = 100, oldgx = 100, oldgy = 100;
  float gdirection = 0;
  std::vector<TGhostFrame> l_GhostLap;
  size_t link_CurrentGhostFrame = 0;  // next frame of l_GhostLap to fly
  TGhostRecorder ghostrecorder;
  int lapscomplete = -1;  // -1 until checkpoint line 1 is first crossed
  int lastqualifyinglap = -99;
  int lastwayline = 0;
  TWayPointPtr nextwp;
  double dir2wp = 0;
  double limitspeed = 1;  // per-step speed factor of the computer pilot
  std::vector<std::string> l_laptimes;
  double shield = 0;
  double topspeed = 0;
  double handling = 0;
  double accel = 0;
  TShipStats ratings;  // as the ship table gave them
  int lapstarttime = 0;
  int lastlaptime = 0;
  int bestlaptime = 0;
  int racefinishtime = 0;  // ms after the race start; 0 = not finished
  // Race clock at the finish-line crossing, to a fraction of a ms: who
  // crossed first when two finish times are equal.
  double finishcrossing = 0;
  std::string colour;      // "RRGGBB"
  float orderposy;         // row of the position ladder
  plat::ChannelPtr chn_MyTerrain;
  plat::ChannelPtr chn_MyFX;
  int randomoffspell = 0;
  int myracingline = 0;
  int lastpickup = 0;
  int weapon = 0;
  int weaponcount = 0;
  int lastweaponshot = 0;
  float shieldalpha = 0;
  float weaponshieldalpha = 0;
  TCollCircle coll_fleft, coll_fright, coll_left, coll_right;
  int pts = 0;

  TCar();

  // Roster (race/car_roster.cpp)
  static int ClearAll(TRaceWorld& world);
  // A new ship at the end of the world's roster.
  static int Create(TRaceWorld& world, int controller, int id, const TShipStats& stats);
  // The race stats from the ship's ratings, its difficulty and, for a
  // computer pilot, a little chance.
  int LoadStats();
  static int SetHumanRacer(TRaceWorld& world, int id);
  static int ResetCarsAll(TRaceWorld& world, int resetfinish);
  static int ResetChannelsAll(const TRaceWorld& world);
  static int ResetPointsAll(TRaceWorld& world);
  // One update of every ship in ranking order: the player's ship (controller
  // 1) on `player`, every other ship on its computer pilot; then the new
  // ranking.
  static void UpdateAll(TRaceWorld& world, const TShipControls& player);
  // The replay frame of every ship, once per fixed update after the weapons
  // have acted, so a frame shows the whole update.
  static void RecordFramesAll(TRaceWorld& world);
  static int UpdatePositionsAll(TRaceWorld& world);
  int RaceIsOver() const;

  // Grid (race/car_grid.cpp)
  static int ResetStartingPositions(TRaceWorld& world);
  int GetNewRacingLine();

  // Ordering (race/car_order.cpp): -1 when this ship goes before `other`,
  // +1 after, in `order`. Equal finish times go to the ship that crossed
  // the line first.
  int Compare(const TCar& other, TShipOrder order) const;

  // One fixed update (race/car_update.cpp): a player's ship acts on
  // `controls`, a computer ship on its pilot's. What happens is reported to
  // the world's events.
  int Update(const TShipControls& controls = {});

  // Terrain (race/car_terrain.cpp)
  int GetTerrain(int level, float x, float y) const;
  static std::string GetTerrainString(int terrain);

  // Walls, the track's edge and other ships (race/car_collisions.cpp,
  // race/car_walls.cpp)
  int CheckCollisions();

  // Damage, weapon hits and shields (race/car_damage.cpp, race/car_hit.cpp)
  // absolute = 1 bypasses armour, weapon shield and the eliminator rule.
  int AddDamage(float amount, int absolute);
  int Hit(int kind, float pushx, float pushy);
  // The damage a hit of that kind does before armour (0 for kinds that hurt
  // nobody).
  static float HitDamage(int kind);
  int UpdateShieldAlpha();

  // Pads and weapons (race/car_pickups.cpp, race/car_fire.cpp)
  // Takes boosts and weapons from the active pads under the ship.
  int CheckPickUps();
  // The weapon code a weapon pad gives this ship now (1..10).
  int ChooseWeapon() const;
  // Uses the held weapon once; mines, cannon and bombs refuse a use that
  // comes too soon after the last.
  int FireWeapon();

  // Checkpoints and laps (race/car_waylines.cpp, race/car_race_modes.cpp)
  // A lap completed is timed at the fraction of the update where the
  // ship's path crossed the line.
  int CheckWayLines();

  // Afterimages behind a fast ship (race/car_blur.cpp): at most one new one
  // per clock time, each fading and shrinking every update. Drawn, with the
  // ship, by the view (view/ship_view.h).
  int UpdateBlur();

  // In an off-spell: the 2500 ms after randomoffspell.
  bool InOffSpell() const;

  // Computer pilot (race/car_pilot.cpp)
  // 3 both sides clear (always while pitting), 1 only the left, 2 otherwise.
  int CheckRoadClear();
  // Damaged enough, for the laps left, to want the pit lane (never in
  // eliminator or survival races).
  bool WantsPits() const;
  // The ship a computer pilot aims at: the one a place ahead (the leader
  // aims at the last), when it is still racing and within 600; else none.
  TCarPtr WeaponTarget() const;
  // The pilot would fire its weapon now.
  bool WantsToFire() const;
  // The bend speed limit of g_Difficulty for dir2wp; previous for an
  // unknown difficulty.
  double DifficultySpeedLimit(double previous) const;
  // The catch-up balance applied to a limit: a ship well ahead of the human
  // eases off, while the human's race is not over.
  double CatchUpLimit(double limit) const;

private:
  void HumanControls(const TShipControls& controls, float sr);
  // Steers by `turn` a side, thrusts or brakes, fires.
  void Drive(const TShipControls& controls, double turn);
  void PilotControls(float sr, int roadclear);
  void MotionStep();
  void StopChannels();
  void KeepInTrackArea();
  void CheckWalls();
  // The point of the line nearest the ship among those a little before or
  // after the target (by id, round the lap); none for an empty line.
  TWayPointPtr NearestAroundTarget(const std::vector<TWayPointPtr>& line, const TWayPoint& target) const;
  void StepBackFromWall();
  void CheckShipContacts();
  void CompleteLap(double crossing);
  // Reports an event of this ship at its place.
  void Report(TRaceEventKind kind, int value = 0) const;
  void ReportAt(TRaceEventKind kind, double atx, double aty, int value = 0) const;
  void ApplyRaceTypeRules();
};

// Sorts ships by Compare with a stable bottom-up merge sort; the race order
// measures along `track`'s racing lines.
void SortCars(std::vector<TCarPtr>& cars, TShipOrder order, const TTrack* track);
