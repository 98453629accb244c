#pragma once
// What the game shows and plays of a ship beyond the rules: its sound
// channels, its afterimages and its row on the race display's position
// ladder. The session and the view keep it (session/race_effects.h,
// view/race_display.h); the rules only clear it when a ship is reset.
#include <vector>

#include "platform/audio.h"

// One afterimage behind a fast ship.
struct TBlur {
  float x = 0, y = 0;  // world position
  float a = 0;         // alpha
  float r = 0;         // rotation, degrees
  float s = 1;         // scale
};

struct TShipLook {
  plat::ChannelPtr terrainsound;  // the engine over the ground it is on
  plat::ChannelPtr fxsound;       // its own effects (pickups, contacts)
  std::vector<TBlur> blur;
  int lastblur = 0;     // clock of the newest afterimage
  float ladderrow = -1;  // row of the position ladder, sliding to its place; -1 none yet
};
