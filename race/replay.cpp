#include "race/replay.h"

#include <algorithm>

size_t ReplayLength() {
  if (!l_Cars || l_Cars->empty()) return 0;
  size_t length = l_Cars->front()->l_ReplayFrames.size();
  for (const auto& car : *l_Cars) length = std::min(length, car->l_ReplayFrames.size());
  return length;
}

std::vector<TReplayShip> ReplayAt(size_t frame) {
  std::vector<TReplayShip> ships;
  if (frame >= ReplayLength()) return ships;
  ships.reserve(l_Cars->size());
  for (const auto& car : *l_Cars) {
    const auto& frames = car->l_ReplayFrames;
    ships.push_back({car, frames[frame > 0 ? frame - 1 : 0], frames[frame]});
  }
  return ships;
}
