/*
 * Reads the replay from the ships' recorded frames, bounded by the shortest record.
 */
#include "race/replay.h"

#include <algorithm>

size_t ReplayLength(const TRaceWorld& world) {
  if (world.cars.empty()) return 0;
  size_t length = world.cars.front()->l_ReplayFrames.size();
  // One ship with fewer frames limits the length for all of them.
  for (const auto& car : world.cars) length = std::min(length, car->l_ReplayFrames.size());
  return length;
}

std::vector<TReplayShip> ReplayAt(const TRaceWorld& world, size_t frame) {
  std::vector<TReplayShip> ships;
  if (frame >= ReplayLength(world)) return ships;
  ships.reserve(world.cars.size());
  for (const auto& car : world.cars) {
    const auto& frames = car->l_ReplayFrames;
    // Frame 0 has no earlier frame, so it serves as its own before-frame.
    ships.push_back({car, frames[frame > 0 ? frame - 1 : 0], frames[frame]});
  }
  return ships;
}
