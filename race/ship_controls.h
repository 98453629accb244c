#pragma once
// What a driver asks of its ship in one fixed update. The player's keys, the
// computer pilot, racesim's steady driver, a recorded run and a test all
// fill this one value; the ship acts on it and reads no input of its own.
#include <cstdint>

struct TShipControls {
  bool left = false;
  bool right = false;
  bool thrust = false;
  bool brake = false;
  bool fire = false;

  // One byte, a bit per control in the order above: the form a run
  // recording keeps.
  uint8_t Bits() const;
  // Bits above the five controls are ignored.
  static TShipControls FromBits(uint8_t bits);

  bool operator==(const TShipControls&) const = default;
};
