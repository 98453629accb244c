/*
 * Packs the five controls into bits 0..4 and back; FromBits(Bits()) returns the same controls.
 */
#include "race/ship_controls.h"

uint8_t TShipControls::Bits() const {
  return static_cast<uint8_t>((left ? 1 : 0) | (right ? 2 : 0) | (thrust ? 4 : 0) | (brake ? 8 : 0) | (fire ? 16 : 0));
}

TShipControls TShipControls::FromBits(uint8_t bits) {
  TShipControls c;
  c.left = (bits & 1) != 0;
  c.right = (bits & 2) != 0;
  c.thrust = (bits & 4) != 0;
  c.brake = (bits & 8) != 0;
  c.fire = (bits & 16) != 0;
  return c;
}
