#pragma once
// The replay's controls over the recorded race (race/replay.h): where in the
// race it stands, how fast it runs and which ship the camera follows.
#include <cstddef>

#include "race/race_world.h"

class TReplayPlayer {
public:
  // The replay of `world`'s race, from the first frame at 1x, following the
  // player's ship. The world must outlive the player.
  explicit TReplayPlayer(const TRaceWorld& world);

  // Moves on by `ms` of wall-clock time at the current speed; stops on the
  // last frame.
  void Advance(int ms);
  // 1x -> 2x -> 4x and back; a paused replay starts again at the new speed.
  void Faster();
  void Slower();
  void TogglePause();
  // The next ship of the roster by id (step +1 or -1), round the twelve.
  void FollowNext(int step);

  size_t Frame() const { return frame_; }
  // The fraction of a fixed update past Frame(), for blending.
  float Tween() const;
  int Speed() const { return paused_ ? 0 : speed_; }  // 0 when paused
  int Followed() const { return followed_; }          // ship id

private:
  const TRaceWorld* world_;
  size_t frame_ = 0;
  int remainder_ = 0;  // ms * speed beyond frame_, below one update
  int speed_ = 1;
  bool paused_ = false;
  int followed_ = 0;
};
