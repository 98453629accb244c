/*
 * Moves a replay cursor through the recorded frames. Advance turns wall-clock time, scaled by the
 * speed, into whole fixed updates plus a remainder that Tween gives back as a blend fraction.
 * FollowNext steps through ship ids that the world still holds.
 */
#include "race/replay_player.h"

#include <algorithm>

#include "race/replay.h"
#include "shell/globals.h"

TReplayPlayer::TReplayPlayer(const TRaceWorld& world) : world_(&world) {
  if (const TCarPtr player = world.HumanShip()) followed_ = player->id;
}

void TReplayPlayer::Advance(int ms) {
  const size_t length = ReplayLength(*world_);
  if (paused_ || length == 0 || ms <= 0 || g_UpdateStep <= 0) return;
  // Long stalls (a dragged window) move on by at most a second.
  remainder_ += std::min(ms, 1000) * speed_;
  // Say g_UpdateStep is 16 at 2x: 20 ms adds 40, which moves two frames and leaves 8, so Tween
  // gives 0.5.
  const auto steps = static_cast<size_t>(remainder_ / g_UpdateStep);
  remainder_ %= g_UpdateStep;
  frame_ = std::min(frame_ + steps, length - 1);
  // On the last frame the remainder is dropped, so Tween never blends toward a frame past the end.
  if (frame_ == length - 1) remainder_ = 0;
}

void TReplayPlayer::Faster() {
  paused_ = false;
  speed_ = speed_ >= 4 ? 1 : speed_ * 2;
}

void TReplayPlayer::Slower() {
  paused_ = false;
  speed_ = speed_ <= 1 ? 4 : speed_ / 2;
}

void TReplayPlayer::TogglePause() { paused_ = !paused_; }

float TReplayPlayer::Tween() const {
  return g_UpdateStep > 0 ? static_cast<float>(remainder_) / static_cast<float>(g_UpdateStep) : 0.0f;
}

void TReplayPlayer::FollowNext(int step) {
  // Ids are 1..12; walk past any that is not in the roster.
  int id = followed_;
  for (int tries = 0; tries < 12; ++tries) {
    // From id 12 with step +1: (11 + 1 + 12) % 12 + 1 = 1; from 1 with step -1 it gives 12. If no
    // id is found in twelve tries, followed_ stays as it was.
    id = (id - 1 + step % 12 + 12) % 12 + 1;
    if (world_->ShipById(id)) {
      followed_ = id;
      return;
    }
  }
}
