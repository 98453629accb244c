#pragma once
// A stand-in for a steady human player, for balancing: holds the arrow keys
// as a practised keyboard player would. It steers for the next point of the
// ship's racing line when it is more than a few degrees off, holds thrust,
// lifts for sharp bends and brakes for very sharp ones, and does everything
// a reaction time late. It never fires and never makes a mistake on
// purpose: what it shows is a clean, unspectacular lap.
#include <deque>

#include "race/ship_controls.h"

class TCar;

namespace racesim {

class SteadyDriver {
public:
  // Ahead of the ship's update: what the player sees now, acted on later.
  void Look(const TCar& ship);
  // The keys it holds now.
  TShipControls Controls() const { return acting_; }

private:
  TShipControls acting_;
  std::deque<TShipControls> seen_;
};

}  // namespace racesim
