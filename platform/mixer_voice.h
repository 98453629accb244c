#pragma once
// Inside the platform layer only: one sound playing in our own mixer, with
// volume, rate (by linear resampling), pause and looping. Used by the
// "FreeAudio" back end inside SDL's audio callback.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound.h"

namespace plat {

class MixerVoice {
public:
  void Start(const SoundPtr& sound, bool paused);
  void Stop();
  void SetPaused(bool paused) { paused_ = paused; }
  void SetVolume(float volume) { volume_ = volume < 0 ? 0 : volume; }
  void SetRate(float rate) { rate_ = rate < 0.01f ? 0.01f : rate; }
  bool HasSound() const { return sound_ != nullptr; }
  bool Looping() const { return sound_ && sound_->Looping(); }
  bool Paused() const { return paused_; }
  // Has a sound that is neither paused nor finished.
  bool Playing() const { return sound_ && !paused_ && !finished_; }

  // Adds the next frames to out (interleaved stereo) at the device's rate.
  void MixInto(float* out, int frames, int deviceRate);

private:
  // The sound's next frame; false after its last (never for a looping sound).
  bool NextFrame(float frame[2]);
  bool NextDecodedFrame(float frame[2]);
  bool NextStreamedFrame(float frame[2]);

  SoundPtr sound_;
  const int16_t* samples_ = nullptr;  // a short sound's samples, found once at Start
  std::unique_ptr<OggDecoder> stream_;
  std::vector<int16_t> chunk_;
  size_t chunkFrames_ = 0;
  size_t chunkPos_ = 0;
  int64_t pos_ = 0;
  // Output lies between frames a_ and b_, frac_ of the way.
  float a_[2] = {0, 0};
  float b_[2] = {0, 0};
  double frac_ = 0;
  bool sourceDone_ = false;
  bool finished_ = false;
  bool paused_ = false;
  float volume_ = 1;
  float rate_ = 1;
};

}  // namespace plat
