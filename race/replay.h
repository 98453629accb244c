#pragma once
// Playing back the race so far from the ships' recorded frames
// (TCar::l_ReplayFrames, one per fixed update).
#include <cstddef>
#include <vector>

#include "race/car.h"
#include "race/race_world.h"

// Frames every ship has: the replay's length in fixed updates.
size_t ReplayLength(const TRaceWorld& world);

struct TReplayShip {
  TCarPtr car;
  TReplayFrame before;  // the frame before, to blend from (the same at frame 0)
  TReplayFrame now;
};

// Every ship at frame i (< ReplayLength()), in the roster's order.
std::vector<TReplayShip> ReplayAt(const TRaceWorld& world, size_t frame);
