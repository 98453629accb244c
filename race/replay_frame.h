#pragma once
// One ship in one fixed update of a race, as the replay needs it to draw the
// ship and the race display. Kept to 12 bytes: twelve ships recorded 60
// times a second for ten minutes stay near 5 MB.
#include <cstdint>

class TCar;

struct TReplayFrame {
  // Floats are exact to within a thousandth of a unit anywhere on a track,
  // far finer than a pixel at any zoom.
  float x = 0, y = 0;
  uint16_t heading = 0;  // 1/65536 of a turn
  uint8_t state = 0;     // low nibble: kReplay* flags; high nibble: race position 0..15
  int8_t lap = -1;       // laps completed, -1 before the first crossing of the start line

  float Direction() const;  // degrees, 0 <= d < 360
  int Position() const { return state >> 4; }
  bool Has(uint8_t flag) const { return (state & flag) != 0; }
};
static_assert(sizeof(TReplayFrame) == 12);

constexpr uint8_t kReplayDestroyed = 1;
constexpr uint8_t kReplayShield = 2;        // the grid or pit shield's glow
constexpr uint8_t kReplayWeaponShield = 4;  // the weapon shield
constexpr uint8_t kReplayBoost = 8;         // boost reserve being spent

// The frame of a ship as it stands now.
TReplayFrame ReplayFrameOf(const TCar& car);

// A heading in degrees (any value, wrapped) as 1/65536 of a turn.
uint16_t PackHeading(float degrees);
