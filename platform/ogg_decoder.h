#pragma once
// Inside the platform layer only: OGG Vorbis decoding from bytes in memory.
#include <cstdint>
#include <memory>
#include <span>

namespace plat {

// True when the bytes are whole, undamaged Ogg pages (every page checksum
// right, nothing cut off) ending with an end-of-stream page. Catches
// truncated and corrupted files before the decoder sees them. Carried bytes
// are given back to the system as they are checked (see ReleaseCarriedPages).
bool OggPagesIntact(std::span<const uint8_t> bytes);

// A Vorbis stream decoded on demand to interleaved 16-bit samples. The bytes
// must outlive the decoder. Carried bytes well behind the read position are
// given back to the system as it goes, so a tune played through does not
// stay resident.
class OggDecoder {
public:
  explicit OggDecoder(std::span<const uint8_t> bytes);
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  // False when the headers could not be read; nothing else may be called then.
  bool Ok() const { return ok_; }
  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  // Length in frames (one sample per channel).
  int64_t Frames() const { return frames_; }

  // Decodes up to maxFrames frames; the number decoded, 0 at the end, -1 on
  // damaged data.
  long Read(int16_t* out, long maxFrames);
  bool Rewind();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
  int channels_ = 0;
  int rate_ = 0;
  int64_t frames_ = 0;
};

}  // namespace plat
