#pragma once
// One race as a value: the track it is run on, the ships in ranking order,
// the weapons in play, the race clock, its type and difficulty, the
// countdown and the gameplay random stream. Every rule reads and changes
// only the world it is given (ships and weapons know theirs), so a test, a
// benchmark or a replay can run a race of its own beside the game's.
// Particles, messages and sounds are not part of it: a step reports what
// happened as events (race/race_events.h) and the game plays them.
#include <memory>
#include <string>
#include <vector>

#include "platform/random.h"
#include "race/online_ghost.h"
#include "race/race_events.h"

class TTrack;
class TCar;
class TWeapon;
struct TWeaponWalk;
using TCarPtr = std::shared_ptr<TCar>;
using TWeaponPtr = std::shared_ptr<TWeapon>;

// The three orders of the roster (TCar::Compare).
enum class TShipOrder { kFinish = 1, kRace = 2, kPoints = 3 };

class TRaceWorld {
public:
  std::shared_ptr<TTrack> track;
  // Ranking order after every update; the order of the ship table before
  // the first race.
  std::vector<TCarPtr> cars;
  // Oldest first: the order weapons act and are drawn in.
  std::vector<TWeaponPtr> weapons;
  // ms since the world was made: one update step per racing update, nothing
  // while paused or stalled.
  int clock = 0;
  int type = 1;        // 1 normal, 2 tournament, 3 eliminator, 4 survival
  int difficulty = 2;  // 1 easy, 2 normal, 3 hard
  // 0 on the grid, 1 from the start signal on.
  int racestatus = 0;
  // The clock at the first update on the grid (0 before it) and at the start.
  int gridstarttime = 0;
  int racestarttime = 0;
  // The countdown number still to come: 3, 2, 1; 0 waits for the start signal.
  int countdown = 3;
  int totallaps = 10;
  // The track's lap record as it stands in this race, and its holder.
  int laprecord = 0;
  std::string lapholder;
  // Gameplay draws only: seeded once per race, so a race replays the same.
  plat::Random random;
  // What the update under way has reported so far.
  TRaceEvents events;
  // A leaderboard time's ghost flying beside the player's ship (none: not
  // Active). Shown only: no rule reads it.
  TOnlineGhost onlineghost;
  // While the weapons take their turns: what they search, bucketed once
  // for the whole walk (race/weapon_walk.h).
  TWeaponWalk* weaponwalk = nullptr;

  TRaceWorld() = default;
  // Ships and weapons point back at their world: it stays where it is made.
  TRaceWorld(const TRaceWorld&) = delete;
  TRaceWorld& operator=(const TRaceWorld&) = delete;

  void Report(TRaceEventKind kind, int ship = 0, int value = 0) { events.push_back({kind, ship, value}); }
  void Report(const TRaceEvent& event) { events.push_back(event); }

  // Joins a ship to the roster, last.
  void Add(const TCarPtr& car);
  // The ship the player flies (controller 1); none when every ship is a
  // computer pilot's.
  TCarPtr PlayersShip() const;
  // The player's ship, else ship 1, else the first; none for no ships.
  TCarPtr HumanShip() const;
  TCarPtr ShipById(int id) const;
  TCarPtr ShipAt(int position) const;
  // Sorts the roster by `order` (a stable bottom-up merge sort).
  void Sort(TShipOrder order);
};

// The game's own race: the one the menus, the session and the display act on.
extern TRaceWorld g_Race;
