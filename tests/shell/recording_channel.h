#pragma once
// A sound channel that records what the game asks of it; the test decides
// when the sound it plays has finished.
#include <vector>

#include "platform/audio.h"

class RecordingChannel : public plat::Channel {
public:
  void Play(const plat::SoundPtr& sound) override {
    played.push_back(sound);
    playing = true;
    paused = false;
  }
  void Cue(const plat::SoundPtr& sound) override {
    cued.push_back(sound);
    playing = true;
    paused = true;
  }
  void SetPaused(bool p) override { paused = p; }
  void Stop() override {
    playing = false;
    ++stops;
  }
  void SetVolume(float v) override { volumes.push_back(v); }
  void SetRate(float r) override { rate = r; }
  bool Playing() const override { return playing && !paused; }

  std::vector<plat::SoundPtr> played, cued;
  std::vector<float> volumes;
  float rate = 1;
  bool playing = false;
  bool paused = false;
  int stops = 0;
};
