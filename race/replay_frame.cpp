/*
 * Packs a ship's state into a compact replay frame and unpacks its heading.
 */
#include "race/replay_frame.h"

#include <algorithm>
#include <cmath>

#include "race/car.h"

float TReplayFrame::Direction() const { return static_cast<float>(heading) * (360.0f / 65536.0f); }

uint16_t PackHeading(float degrees) {
  double turn = std::fmod(static_cast<double>(degrees), 360.0);
  // fmod keeps a negative sign, so -90 becomes 270; NaN becomes 0.
  if (!(turn >= 0)) turn = turn < 0 ? turn + 360.0 : 0.0;  // negative, or NaN
  // 90 degrees packs to 16384; 359.999 rounds to 65536, which the mask wraps to 0.
  return static_cast<uint16_t>(std::lround(turn * (65536.0 / 360.0)) & 0xFFFF);
}

TReplayFrame ReplayFrameOf(const TCar& car) {
  TReplayFrame f;
  f.x = static_cast<float>(car.x);
  f.y = static_cast<float>(car.y);
  f.heading = PackHeading(car.direction);
  uint8_t flags = 0;
  if (car.damage >= 100) flags |= kReplayDestroyed;
  if (car.shieldalpha > 0) flags |= kReplayShield;
  if (car.weaponshieldalpha > 0) flags |= kReplayWeaponShield;
  if (car.kers > 0) flags |= kReplayBoost;
  const int position = std::clamp(car.position, 0, 15);
  // The position, clamped to 0..15, fills the top four bits of state.
  f.state = static_cast<uint8_t>(flags | (position << 4));
  f.lap = static_cast<int8_t>(std::clamp(car.lapscomplete, -1, 127));
  return f;
}
