#pragma once
// Inside the platform layer only: what a loaded sound holds. Every sound keeps
// its encoded bytes. Short sounds are decoded whole when first played (OpenAL
// then holds the samples, the FreeAudio mixer keeps them here); long ones are
// decoded while they play, by a decoder of their own per playing channel.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio.h"
#include "platform/ogg_decoder.h"

namespace plat {

class Sound {
public:
  // Sounds longer than this are streamed.
  static constexpr int kStreamAboveMs = 10000;

  // The sound in the bytes (a carried file's or a file's, kept alive by
  // owner), or null when they are not an intact OGG Vorbis file.
  static SoundPtr FromBytes(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner, bool looping);
  Sound() = default;
  // A carried tune's pages are given back when it is done with.
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  bool Looping() const { return looping_; }
  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  int64_t Frames() const { return frames_; }
  bool Streamed() const { return streamed_; }
  // Interleaved samples of a short sound, Frames() of them, decoded on the
  // first call and kept; empty when streamed. The first call decodes, so it
  // belongs outside the audio thread's lock.
  const std::vector<int16_t>& Pcm() const;
  // The same samples decoded afresh and not kept, for a back end that copies
  // them into storage of its own.
  std::vector<int16_t> DecodePcm() const;
  // A new decoder at the start of a streamed sound, or null.
  std::unique_ptr<OggDecoder> OpenStream() const;

private:
  bool looping_ = false;
  bool streamed_ = false;
  int channels_ = 0;
  int rate_ = 0;
  int64_t frames_ = 0;
  mutable std::once_flag pcmOnce_;
  mutable std::vector<int16_t> pcm_;
  std::span<const uint8_t> encoded_;
  std::shared_ptr<const void> owner_;
};

}  // namespace plat
