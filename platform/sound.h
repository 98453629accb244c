#pragma once
// Inside the platform layer only: what a loaded sound holds. Short sounds are
// decoded once; long ones keep their encoded bytes and are decoded while
// they play, by a decoder of their own per playing channel.
#include <cstdint>
#include <memory>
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

  bool Looping() const { return looping_; }
  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  int64_t Frames() const { return frames_; }
  bool Streamed() const { return streamed_; }
  // Interleaved samples of a decoded sound (empty when streamed).
  const std::vector<int16_t>& Pcm() const { return pcm_; }
  // A new decoder at the start of a streamed sound, or null.
  std::unique_ptr<OggDecoder> OpenStream() const;

private:
  bool looping_ = false;
  bool streamed_ = false;
  int channels_ = 0;
  int rate_ = 0;
  int64_t frames_ = 0;
  std::vector<int16_t> pcm_;
  std::span<const uint8_t> encoded_;
  std::shared_ptr<const void> owner_;
};

}  // namespace plat
