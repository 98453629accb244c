#pragma once
// What one fixed update of the race reports to whoever runs it. The step
// itself plays no voice, shows no message and fills no table: the game turns
// these into sound and text, racesim and the tests read or drop them.
#include <vector>

enum class TRaceEventKind {
  kCountdown,  // value: the number to announce, 3, 2 or 1
  kStart,      // the start signal: "GO!"
  kLap,        // ship completed a lap; value: its time in ms
  kRecord,     // ship set the track's lap record; value: the time in ms
  kFinalLap,   // the player's ship starts its last lap
  kFinish,     // ship finished the race; value: its race time in ms
  kLaunch,     // ship put a shot, mine or bomb in play; value: TWeapon::Kind
};

struct TRaceEvent {
  TRaceEventKind kind = TRaceEventKind::kLap;
  int ship = 0;   // the ship's id; 0 for the whole race
  int value = 0;

  bool operator==(const TRaceEvent&) const = default;
};

using TRaceEvents = std::vector<TRaceEvent>;
