#pragma once
// Inside the platform layer only: what an audio back end offers. A back end
// owns numbered voices; the channels handed to the game refer to them by
// number and do nothing once their back end is gone.
#include <string>

#include "platform/audio.h"

namespace plat {

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual std::string Name() const = 0;
  // A new voice's number, or -1 when no more can be made.
  virtual int NewVoice() = 0;
  virtual void FreeVoice(int voice) = 0;
  // Replaces whatever the voice plays by the sound, started or paused.
  virtual void Start(int voice, const SoundPtr& sound, bool paused) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetRate(int voice, float rate) = 0;
  virtual bool Playing(int voice) const = 0;
  // Work to do on the game's thread once a frame.
  virtual void Update() {}
};

}  // namespace plat
