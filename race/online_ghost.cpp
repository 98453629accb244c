#include "race/online_ghost.h"

#include <algorithm>

int TOnlineGhost::Progress(int lapscomplete, int lastwayline, int checkpoints) {
  // Before the first crossing of line 1 a ship's laps are -1: the grid is 0.
  return std::max(0, lapscomplete * checkpoints + lastwayline);
}

void TOnlineGhost::Note(std::vector<int>& reached, int progress, int update) {
  // A ship going back over a line gets to nothing new.
  while (static_cast<int>(reached.size()) <= progress) reached.push_back(update);
}

std::optional<int> TOnlineGhost::Gap() const {
  const size_t both = std::min(ghostReached.size(), playerReached.size());
  // Progress 0 is the grid, where both start at once.
  if (both < 2) return std::nullopt;
  return playerReached[both - 1] - ghostReached[both - 1];
}
