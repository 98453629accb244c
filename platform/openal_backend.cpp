/*
 * Plays sounds through OpenAL with a growing pool of voices, each an OpenAL source addressed by
 * its index. Unstreamed sounds are decoded once into a buffer cached per Sound. Streamed sounds
 * get a Stream of four buffers, which a background thread refills every 30 ms or when Update wakes
 * it. One mutex guards voices_, buffers_ and quit_, and the voice methods and the refill thread
 * all take it. Freed voices are marked released and are reused only once they have gone quiet.
 */
#include "platform/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sound.h"

namespace plat {
namespace {

struct DeviceCloser {
  void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct ContextDestroyer {
  void operator()(ALCcontext* c) const {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(c);
  }
};

ALenum Format(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Music keeps about a second queued, refilled by a thread of ours, so a slow
// frame in the game never lets it run dry.
constexpr int kStreamBuffers = 4;
constexpr int kStreamBuffersPerSecond = 4;
constexpr auto kRefillPeriod = std::chrono::milliseconds(30);

struct Stream {
  std::unique_ptr<OggDecoder> decoder;
  std::array<ALuint, kStreamBuffers> buffers{};
  std::vector<int16_t> scratch;
  bool looping = false;
  bool ended = false;

  // Buffers are generated with the context already current, because the backend is built only
  // after alcMakeContextCurrent succeeded.
  Stream() { alGenBuffers(kStreamBuffers, buffers.data()); }
  ~Stream() { alDeleteBuffers(kStreamBuffers, buffers.data()); }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Decodes the next piece into the buffer; false once there is nothing left.
  bool Fill(ALuint buffer) {
    if (ended) return false;
    // Frames that fit in scratch, which holds a quarter second. At 44100 Hz stereo that is 22050
    // samples, or 11025 frames.
    const long want = static_cast<long>(scratch.size()) / decoder->Channels();
    long got = 0;
    // rewound stops an endless loop: if a Rewind is followed by another empty read, the stream
    // ends instead of rewinding again.
    bool rewound = false;
    while (got < want) {
      const long n = decoder->Read(scratch.data() + got * decoder->Channels(), want - got);
      if (n > 0) {
        got += n;
        rewound = false;
        continue;
      }
      // The loop point joins end and start sample for sample: no gap, no click.
      if (n == 0 && looping && !rewound && decoder->Rewind()) {
        rewound = true;
        continue;
      }
      ended = true;
      break;
    }
    // When nothing was decoded, the buffer gets no data and the caller leaves it unqueued.
    if (got == 0) return false;
    alBufferData(buffer, Format(decoder->Channels()), scratch.data(),
                 static_cast<ALsizei>(got * decoder->Channels() * sizeof(int16_t)), decoder->Rate());
    return true;
  }
};

struct Voice {
  bool used = false;
  bool released = false;  // the game dropped its channel; recycle when quiet
  ALuint source = 0;
  SoundPtr sound;
  std::unique_ptr<Stream> stream;
  bool paused = false;
};

class OpenAlBackend final : public AudioBackend {
public:
  OpenAlBackend(std::unique_ptr<ALCdevice, DeviceCloser> device, std::unique_ptr<ALCcontext, ContextDestroyer> context)
      : device_(std::move(device)), context_(std::move(context)) {
    // The thread starts in the body, once every member it touches is constructed.
    refill_ = std::thread([this] { RefillLoop(); });
  }

  // The refill thread is stopped first, so no refill runs while sources and buffers are deleted.
  // Members then go in reverse order: context_ is destroyed before device_ is closed.
  ~OpenAlBackend() override {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    refill_.join();
    for (Voice& v : voices_) {
      if (v.source) StopSource(v);
      if (v.source) alDeleteSources(1, &v.source);
    }
    for (auto& [key, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
  }
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  std::string Name() const override { return "OpenAL"; }

  // Quiet released voices are recycled first, then the first free slot is reused. A new source is
  // added only when none is free, and -1 comes back if OpenAL cannot make one. voices_ only grows,
  // so indices stay valid.
  int NewVoice() override {
    std::lock_guard lock(mutex_);
    RecycleReleased();
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.used; });
    if (it == voices_.end()) {
      Voice v;
      // Clears any earlier error so the check below sees only alGenSources.
      alGetError();
      alGenSources(1, &v.source);
      if (alGetError() != AL_NO_ERROR) return -1;
      voices_.push_back(std::move(v));
      it = voices_.end() - 1;
    }
    it->used = true;
    it->released = false;
    // A reused source keeps its last gain and pitch, so both are reset.
    alSourcef(it->source, AL_GAIN, 1.0f);
    alSourcef(it->source, AL_PITCH, 1.0f);
    return static_cast<int>(it - voices_.begin());
  }

  void FreeVoice(int voice) override {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
      // A one-shot effect plays to its end; anything else would go on forever.
      if (!v->sound || v->sound->Looping() || v->paused || !SourcePlaying(*v)) StopSource(*v);
      // The voice stays used until RecycleReleased finds it quiet, and Find ignores this index
      // from now on.
      v->released = true;
    }
  }

  void Start(int voice, const SoundPtr& sound, bool paused) override {
    std::lock_guard lock(mutex_);
    Voice* v = Find(voice);
    if (!v) return;
    // The old stream or buffer is detached before anything new is attached to the source.
    StopSource(*v);
    v->sound = sound;
    v->paused = paused;
    if (sound->Streamed()) {
      auto stream = std::make_unique<Stream>();
      stream->decoder = sound->OpenStream();
      if (!stream->decoder) return;
      stream->looping = sound->Looping();
      // Each of the four buffers holds a quarter second, so about one second is queued.
      stream->scratch.resize(static_cast<size_t>(sound->Rate() / kStreamBuffersPerSecond * sound->Channels()));
      // Only filled buffers are queued, so a very short tune may queue fewer than four.
      for (ALuint b : stream->buffers) {
        if (stream->Fill(b)) alSourceQueueBuffers(v->source, 1, &b);
      }
      // Looping a stream is done by Fill rewinding the decoder; a looping source would replay its
      // queue.
      alSourcei(v->source, AL_LOOPING, AL_FALSE);
      v->stream = std::move(stream);
    } else {
      alSourcei(v->source, AL_BUFFER, static_cast<ALint>(BufferFor(sound)));
      alSourcei(v->source, AL_LOOPING, sound->Looping() ? AL_TRUE : AL_FALSE);
    }
    if (!paused) alSourcePlay(v->source);
  }

  void SetPaused(int voice, bool paused) override {
    std::lock_guard lock(mutex_);
    Voice* v = Find(voice);
    if (!v || !v->sound) return;
    v->paused = paused;
    const ALint state = SourceState(*v);
    if (paused && state == AL_PLAYING) alSourcePause(v->source);
    // AL_INITIAL is a voice started paused that has never played.
    if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(v->source);
  }

  void Stop(int voice) override {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) StopSource(*v);
  }

  void SetVolume(int voice, float volume) override {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) alSourcef(v->source, AL_GAIN, std::max(volume, 0.0f));
  }

  void SetRate(int voice, float rate) override {
    std::lock_guard lock(mutex_);
    // OpenAL refuses a pitch of zero or below.
    if (Voice* v = Find(voice)) alSourcef(v->source, AL_PITCH, std::clamp(rate, 0.01f, 16.0f));
  }

  bool Playing(int voice) const override {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v && SourcePlaying(*v);
  }

  // Once a frame the refill thread is woken early as well.
  void Update() override { wake_.notify_one(); }

private:
  struct CachedBuffer {
    std::weak_ptr<const Sound> sound;
    ALuint buffer = 0;
  };

  // The voice behind a live channel, or null.
  template <typename Self>
  static auto* FindIn(Self& self, int voice) {
    auto& voices = self.voices_;
    // A released or unused slot counts as gone, so calls on a freed index do nothing.
    const bool live = voice >= 0 && voice < static_cast<int>(voices.size()) && voices[voice].used && !voices[voice].released;
    return live ? &voices[voice] : nullptr;
  }
  Voice* Find(int voice) { return FindIn(*this, voice); }
  const Voice* Find(int voice) const { return FindIn(*this, voice); }

  ALint SourceState(const Voice& v) const {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state;
  }

  // A stream that ran dry but still has music to come counts as playing: the
  // refill thread starts it again.
  bool SourcePlaying(const Voice& v) const {
    if (!v.sound || v.paused) return false;
    const ALint state = SourceState(v);
    return state == AL_PLAYING || (state == AL_STOPPED && v.stream && !v.stream->ended);
  }

  void StopSource(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also unqueues a stream's buffers
    v.stream.reset();
    v.sound.reset();
    v.paused = false;
  }

  // Called only from NewVoice. A released one-shot effect keeps its slot until it finishes.
  void RecycleReleased() {
    for (Voice& v : voices_) {
      if (v.used && v.released && !SourcePlaying(v)) {
        StopSource(v);
        v.used = false;
      }
    }
  }

  // The sound's samples uploaded once; dropped when the sound is gone.
  ALuint BufferFor(const SoundPtr& sound) {
    // Expired entries are purged first because the map is keyed by raw pointer. A new Sound at a
    // dead one's address must not get the stale buffer.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.sound.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
    // On first sight this inserts an entry whose buffer is 0.
    CachedBuffer& cached = buffers_[sound.get()];
    if (cached.buffer == 0) {
      cached.sound = sound;
      alGenBuffers(1, &cached.buffer);
      // OpenAL keeps its own copy: the samples are made for it and let go.
      const std::vector<int16_t> pcm = sound->DecodePcm();
      alBufferData(cached.buffer, Format(sound->Channels()), pcm.data(),
                   static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), sound->Rate());
    }
    return cached.buffer;
  }

  // Each processed buffer is unqueued and refilled; one Fill cannot fill stays unqueued. A source
  // that ran dry while buffers were still queued is started again, unless it is paused.
  void Refill(Voice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(v.source, 1, &buffer);
      if (v.stream->Fill(buffer)) alSourceQueueBuffers(v.source, 1, &buffer);
    }
    ALint queued = 0;
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    if (!v.paused && queued > 0 && SourceState(v) == AL_STOPPED) alSourcePlay(v.source);
  }

  // The lock is held while refilling and let go during the wait. The wait ends on timeout, on
  // Update's notify or on quit.
  void RefillLoop() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      for (Voice& v : voices_) {
        if (v.used && v.stream) Refill(v);
      }
      wake_.wait_for(lock, kRefillPeriod, [this] { return quit_; });
    }
  }

  std::unique_ptr<ALCdevice, DeviceCloser> device_;
  std::unique_ptr<ALCcontext, ContextDestroyer> context_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
  std::vector<Voice> voices_;
  std::map<const Sound*, CachedBuffer> buffers_;
  std::thread refill_;
};

}  // namespace

// Returns null if the device, the context or making it current fails; the unique_ptrs then close
// whatever was opened.
std::shared_ptr<AudioBackend> OpenOpenAl() {
  std::unique_ptr<ALCdevice, DeviceCloser> device(alcOpenDevice(nullptr));
  if (!device) return nullptr;
  // No effect sends: nothing here uses reverb or filters, and OpenAL Soft
  // keeps each send's state in every one of its 256 voices (0.8 MB).
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
  std::unique_ptr<ALCcontext, ContextDestroyer> context(alcCreateContext(device.get(), attributes));
  if (!context || !alcMakeContextCurrent(context.get())) return nullptr;
  return std::make_shared<OpenAlBackend>(std::move(device), std::move(context));
}

}  // namespace plat
