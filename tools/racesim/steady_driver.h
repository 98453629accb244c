#pragma once
// A stand-in for a steady human player, for balancing: holds the arrow keys
// as a practised keyboard player would. It steers for the next point of the
// ship's racing line when it is more than a few degrees off, holds thrust,
// lifts for sharp bends and brakes for very sharp ones, and does everything
// a reaction time late. Damaged, it takes the pit lane as the computer
// pilots do (same damage for the laps left). It never fires and never
// makes a mistake on purpose: what it shows is a clean, unspectacular lap.
#include <deque>

#include "race/ship_controls.h"
#include "track/track_types.h"

class TCar;

namespace racesim {

class SteadyDriver {
public:
  // Ahead of the ship's update: what the player sees now, acted on later.
  void Look(const TCar& ship);
  // The keys it holds now.
  TShipControls Controls() const { return acting_; }

private:
  // The point it steers for: the ship's next racing-line point, or in the
  // pit lane the next point of the pit line.
  TWayPointPtr Target(const TCar& ship);
  // The point of the same line after the target; none at a pit line's end.
  TWayPointPtr PointAfter(const TCar& ship, const TWayPoint& target) const;

  TShipControls acting_;
  std::deque<TShipControls> seen_;
  TWayPointPtr pitTarget_;  // none while not in the pit lane
};

}  // namespace racesim
