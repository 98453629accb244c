#pragma once
// An online ghost: a listed leaderboard time's run, replayed before the race
// (session/online_ghost.h), kept as where its player's ship was at every
// update from the grid on. It flies beside the player's ship and touches
// nothing: no rule reads it. The gap to it is taken where both passed the
// same checkpoint line.
#include <optional>
#include <vector>

struct TGhostPoint {
  float x = 0, y = 0;
  float direction = 0;
};

struct TOnlineGhost {
  int shipid = 0;  // the ship the ghost flew, for its picture
  std::vector<TGhostPoint> path;
  // The update at which the ghost first got to each point of progress
  // (laps and checkpoint lines, see Progress), and the player likewise as
  // the race goes.
  std::vector<int> ghostReached;
  std::vector<int> playerReached;

  bool Active() const { return !path.empty(); }
  // A ship's progress: checkpoint lines passed since the grid, from 0.
  static int Progress(int lapscomplete, int lastwayline, int checkpoints);
  // Notes the first update at which progress was reached.
  static void Note(std::vector<int>& reached, int progress, int update);
  // The player's time behind the ghost in updates (negative: ahead), at
  // the last point both reached; none before the first.
  std::optional<int> Gap() const;
};
