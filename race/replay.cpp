#include "race/replay.h"

#include <algorithm>

size_t ReplayLength() {
  if (g_Race.cars.empty()) return 0;
  size_t length = g_Race.cars.front()->l_ReplayFrames.size();
  for (const auto& car : g_Race.cars) length = std::min(length, car->l_ReplayFrames.size());
  return length;
}

std::vector<TReplayShip> ReplayAt(size_t frame) {
  std::vector<TReplayShip> ships;
  if (frame >= ReplayLength()) return ships;
  ships.reserve(g_Race.cars.size());
  for (const auto& car : g_Race.cars) {
    const auto& frames = car->l_ReplayFrames;
    ships.push_back({car, frames[frame > 0 ? frame - 1 : 0], frames[frame]});
  }
  return ships;
}
