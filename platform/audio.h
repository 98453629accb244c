#pragma once
// Audio: OpenAL Soft first, SDL audio as the second back end ("FreeAudio").
// Sounds are OGG Vorbis; short ones are decoded once, long ones (music) are
// streamed while they play. Without a working device sounds still load and
// channel calls do nothing audible.
#include <memory>
#include <string>
#include <string_view>

namespace plat {

class Sound;
using SoundPtr = std::shared_ptr<Sound>;

// Selects a back end by name ("OpenAL" or "FreeAudio"); false when it cannot play.
bool SetAudioDriver(std::string_view name);
// The back end in use, empty when none.
std::string AudioDriver();
void ShutdownAudio();

// Null (and no exception) on a missing, truncated or corrupt file.
SoundPtr LoadSound(std::string_view path, bool looping);
// Length in milliseconds.
int SoundLength(const Sound& sound);

class Channel {
public:
  virtual ~Channel() = default;
  virtual void Play(const SoundPtr& sound) = 0;
  // Prepares the sound paused; SetPaused(false) starts it.
  virtual void Cue(const SoundPtr& sound) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void Stop() = 0;
  virtual void SetVolume(float volume) = 0;  // 0..1
  virtual void SetRate(float rate) = 0;      // 1 = as recorded
  virtual bool Playing() const = 0;          // false when paused or stopped
};
using ChannelPtr = std::shared_ptr<Channel>;

ChannelPtr AllocChannel();
// Plays on a new channel and returns it.
ChannelPtr PlaySound(const SoundPtr& sound);

// Keeps streams fed; called by PollSystem and Flip (a stream also keeps
// itself fed between calls).
void UpdateAudio();

}  // namespace plat
