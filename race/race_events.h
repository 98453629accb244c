#pragma once
// What one fixed update of the race reports to whoever runs it. The step
// itself plays no sound or voice, makes no particle, shows no message and
// fills no table: the game turns these into sound, sparks and text, racesim
// and the tests read or drop them.
#include <vector>

enum class TRaceEventKind {
  kCountdown,  // value: the number to announce, 3, 2 or 1
  kStart,      // the start signal: "GO!"
  kLap,        // ship completed a lap; value: its time in ms
  kRecord,     // ship set the track's lap record; value: the time in ms
  kFinalLap,   // the player's ship starts its last lap
  kFinish,     // ship finished the race; value: its race time in ms
  kLaunch,     // ship put a shot, mine or bomb in play at x, y; value: TWeapon::Kind
  kPowerUp,    // ship used a turbo (value 7) or a weapon shield (value 9)
  kPickup,     // ship took a pad: value 0 a boost, else the weapon code it got
  kShipContact,  // ship touched ship `value`; x, y its side of the contact
  kContactSide,  // the other ship's side of that contact, at x, y
  kWallHit,    // ship hit a wall at x, y
  kHit,        // ship was hit at x, y by weapon kind `value` (a hit code)
  kWreck,      // ship was destroyed at x, y
  kCritical,   // ship's damage passed the warning mark
  kBlast,      // a bomb of ship went off at x, y
  kExpire,     // a weapon of ship ended at x, y; value: its explosion (1..4)
  kTrapSetOff, // a shot set off a mine or bomb at x, y
  kRicochet,   // a laser of ship bounced off a wall at x, y
};

struct TRaceEvent {
  TRaceEventKind kind = TRaceEventKind::kLap;
  int ship = 0;   // the ship's id; 0 for the whole race
  int value = 0;
  // Where it happened, and the ship's heading and speed at that moment,
  // for the effects that show it.
  float x = 0, y = 0;
  float direction = 0, speed = 0;

  bool operator==(const TRaceEvent&) const = default;
};

using TRaceEvents = std::vector<TRaceEvent>;
