/*
 * Holds at most one audio back end and hands out channels bound to numbered voices on it.
 * SetAudioDriver replaces the back end. Channels made earlier keep only a weak reference, so once
 * their back end is gone every call on them does nothing. Without a back end, or when it has no
 * voice left, a silent channel is returned, so callers never get null.
 */
#include "platform/audio.h"

#include <memory>

#include "platform/audio_backend.h"
#include "platform/free_audio.h"
#include "platform/openal_backend.h"

namespace plat {
namespace {

std::shared_ptr<AudioBackend>& Backend() {
  static std::shared_ptr<AudioBackend> backend;
  return backend;
}

// A channel on a voice of the back end that was in use when it was made.
class BackendChannel final : public Channel {
public:
  // The weak reference keeps the game's channels from holding a replaced or shut-down back end
  // alive.
  BackendChannel(const std::shared_ptr<AudioBackend>& backend, int voice) : backend_(backend), voice_(voice) {}
  ~BackendChannel() override {
    // The voice goes back only to the back end that made it; its number is never passed to a later
    // back end.
    if (auto b = backend_.lock()) b->FreeVoice(voice_);
  }
  void Play(const SoundPtr& sound) override { Start(sound, false); }
  void Cue(const SoundPtr& sound) override { Start(sound, true); }
  void SetPaused(bool paused) override {
    if (auto b = backend_.lock()) b->SetPaused(voice_, paused);
  }
  void Stop() override {
    if (auto b = backend_.lock()) b->Stop(voice_);
  }
  void SetVolume(float volume) override {
    if (auto b = backend_.lock()) b->SetVolume(voice_, volume);
  }
  void SetRate(float rate) override {
    if (auto b = backend_.lock()) b->SetRate(voice_, rate);
  }
  bool Playing() const override {
    const auto b = backend_.lock();
    return b && b->Playing(voice_);
  }

private:
  void Start(const SoundPtr& sound, bool paused) {
    // A null sound leaves the voice as it was.
    if (auto b = backend_.lock(); b && sound) b->Start(voice_, sound, paused);
  }
  std::weak_ptr<AudioBackend> backend_;
  int voice_;
};

// What channels are without a device: calls are accepted and do nothing.
class SilentChannel final : public Channel {
public:
  void Play(const SoundPtr&) override {}
  void Cue(const SoundPtr&) override {}
  void SetPaused(bool) override {}
  void Stop() override {}
  void SetVolume(float) override {}
  void SetRate(float) override {}
  bool Playing() const override { return false; }
};

}  // namespace

bool SetAudioDriver(std::string_view name) {
  // The old back end goes first; an unknown name leaves none and returns false.
  ShutdownAudio();
  std::shared_ptr<AudioBackend> backend;
  if (name == "OpenAL") backend = OpenOpenAl();
  if (name == "FreeAudio") backend = OpenFreeAudio();
  Backend() = std::move(backend);
  return Backend() != nullptr;
}

std::string AudioDriver() { return Backend() ? Backend()->Name() : std::string(); }

void ShutdownAudio() { Backend().reset(); }

ChannelPtr AllocChannel() {
  if (const auto& backend = Backend()) {
    // A negative number means the back end has no voice left.
    if (const int voice = backend->NewVoice(); voice >= 0) return std::make_shared<BackendChannel>(backend, voice);
  }
  return std::make_shared<SilentChannel>();
}

ChannelPtr PlaySound(const SoundPtr& sound) {
  ChannelPtr channel = AllocChannel();
  channel->Play(sound);
  return channel;
}

void UpdateAudio() {
  if (const auto& backend = Backend()) backend->Update();
}

}  // namespace plat
