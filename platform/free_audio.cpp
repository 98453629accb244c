/*
 * Mixes any number of voices into one stereo float stream for SDL's audio device. Each game
 * channel number is an index into a slot vector that only grows, and a slot is reused once it is
 * free. Every call that touches the slots takes the device lock, so SDL's audio thread, which runs
 * Callback, never sees them half-changed. A channel that is freed keeps mixing until its voice
 * goes quiet, and a later NewVoice then recycles it.
 */
#include "platform/free_audio.h"

#include <SDL.h>
#include <algorithm>
#include <vector>

#include "platform/mixer_voice.h"

namespace plat {
namespace {

// A slot is a live channel when used and not released, still playing out when used and released,
// and free when not used.
struct Slot {
  bool used = false;
  bool released = false;  // the game dropped its channel; recycle when quiet
  MixerVoice voice;
};

class FreeAudioBackend final : public AudioBackend {
public:
  FreeAudioBackend() = default;
  FreeAudioBackend(const FreeAudioBackend&) = delete;
  FreeAudioBackend& operator=(const FreeAudioBackend&) = delete;
  ~FreeAudioBackend() override {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    // Set before the device opens, so the destructor quits the subsystem even when the device
    // fails to open.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &FreeAudioBackend::Callback;
    want.userdata = this;
    // Only a frequency change is allowed, so the device keeps two float channels and Callback can
    // rely on that layout.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  std::string Name() const override { return "FreeAudio"; }

  int NewVoice() override {
    Lock lock(device_);
    // Released slots are recycled only here, so a one-shot effect finishes before its slot is
    // taken again.
    for (Slot& s : slots_) {
      if (s.used && s.released && !s.voice.Playing()) {
        s.voice.Stop();
        s.used = false;
      }
    }
    auto it = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.used; });
    // Insertion may reallocate slots_, which is safe only because the lock keeps Callback out.
    // Slots are never removed, so returned indexes stay valid.
    if (it == slots_.end()) it = slots_.insert(slots_.end(), Slot{});
    it->used = true;
    it->released = false;
    it->voice.SetVolume(1);
    it->voice.SetRate(1);
    return static_cast<int>(it - slots_.begin());
  }

  void FreeVoice(int voice) override {
    Lock lock(device_);
    if (MixerVoice* v = Find(voice)) {
      // A one-shot effect plays to its end; anything else would go on forever.
      if (v->Looping() || v->Paused()) v->Stop();
      // After this, Find rejects the number until NewVoice hands it out again.
      slots_[voice].released = true;
    }
  }

  void Start(int voice, const SoundPtr& sound, bool paused) override {
    sound->Pcm();  // a first play decodes: not while the mixer waits on the lock
    Lock lock(device_);
    if (MixerVoice* v = Find(voice)) v->Start(sound, paused);
  }
  void SetPaused(int voice, bool paused) override {
    Lock lock(device_);
    if (MixerVoice* v = Find(voice)) v->SetPaused(paused);
  }
  void Stop(int voice) override {
    Lock lock(device_);
    if (MixerVoice* v = Find(voice)) v->Stop();
  }
  void SetVolume(int voice, float volume) override {
    Lock lock(device_);
    if (MixerVoice* v = Find(voice)) v->SetVolume(volume);
  }
  void SetRate(int voice, float rate) override {
    Lock lock(device_);
    if (MixerVoice* v = Find(voice)) v->SetRate(rate);
  }
  bool Playing(int voice) const override {
    Lock lock(device_);
    const MixerVoice* v = Find(voice);
    return v && v->Playing();
  }

private:
  // Keeps SDL's audio thread out while the voices change.
  class Lock {
  public:
    explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Lock() { SDL_UnlockAudioDevice(device_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    SDL_AudioDeviceID device_;
  };

  // The voice behind a live channel, or null.
  template <typename Self>
  static auto* FindIn(Self& self, int voice) {
    auto& slots = self.slots_;
    const bool live = voice >= 0 && voice < static_cast<int>(slots.size()) && slots[voice].used && !slots[voice].released;
    return live ? &slots[voice].voice : nullptr;
  }
  MixerVoice* Find(int voice) { return FindIn(*this, voice); }
  const MixerVoice* Find(int voice) const { return FindIn(*this, voice); }

  static void Callback(void* self, Uint8* stream, int len) {
    auto* backend = static_cast<FreeAudioBackend*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // len is in bytes. For example, 8192 bytes divided by 8 bytes a frame gives 1024 stereo
    // frames.
    const int frames = len / static_cast<int>(2 * sizeof(float));
    // Voices add into the buffer, so it must start at silence.
    std::fill(out, out + 2 * frames, 0.0f);
    for (Slot& s : backend->slots_) {
      if (s.used) s.voice.MixInto(out, frames, backend->rate_);
    }
    // Clipping comes after summing: two voices at 0.8 give 1.6, which is clamped to 1.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }

  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  std::vector<Slot> slots_;
};

}  // namespace

std::shared_ptr<AudioBackend> OpenFreeAudio() {
  auto backend = std::make_shared<FreeAudioBackend>();
  // On failure the backend is destroyed here, and its destructor releases whatever Open did manage
  // to open.
  if (!backend->Open()) return nullptr;
  return backend;
}

}  // namespace plat
