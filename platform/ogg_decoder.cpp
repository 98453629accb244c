/*
 * Reads Ogg Vorbis audio straight from a byte span in memory. OggPagesIntact walks the pages with
 * libogg's sync layer to check the bytes before any decoding, and OggDecoder gives vorbisfile
 * read, seek and tell callbacks over a MemorySource cursor. Both paths hand the already-read part
 * of the span to ReleaseCarriedPages in steps, keeping kReleaseKeep bytes behind the reader. Impl
 * owns the OggVorbis_File and clears it only when opening succeeded.
 */
#include "platform/ogg_decoder.h"

#include <algorithm>
#include <cstring>
#include <ogg/ogg.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/carried.h"

namespace plat {

namespace {

// A carried tune is read once through while it plays: what lies behind the
// reader is given back in steps, a little kept for vorbisfile's short
// seeks back. Each step starts a little before the last one ended, so the
// page the two share goes too.
constexpr size_t kReleaseStep = 256 * 1024;
constexpr size_t kReleaseKeep = 64 * 1024;

struct MemorySource {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
  size_t releaseFrom = 0;  // start of what has been read since the last step or seek
};

// Releases [from, upTo), then moves from back to kReleaseKeep below upTo, so the next step
// overlaps this one; an empty or reversed range does nothing.
void ReleaseBehind(std::span<const uint8_t> bytes, size_t& from, size_t upTo) {
  if (upTo <= from) return;
  ReleaseCarriedPages(bytes.subspan(from, upTo - from));
  from = upTo > kReleaseKeep ? upTo - kReleaseKeep : 0;
}

size_t ReadMem(void* out, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  // Only whole items are copied: with size 4 and 10 bytes left, 2 items go out. Once fewer than
  // size bytes remain, 0 is returned, which vorbisfile reads as end of file.
  const size_t n = std::min(count, (s->bytes.size() - s->pos) / size);
  std::memcpy(out, s->bytes.data() + s->pos, n * size);
  s->pos += n * size;
  // Example from releaseFrom 0: at pos 320 KiB, [0, 256 KiB) is released and releaseFrom becomes
  // 192 KiB. The next release comes at 512 KiB and covers [192 KiB, 448 KiB).
  if (s->pos >= s->releaseFrom + kReleaseStep + kReleaseKeep) {
    ReleaseBehind(s->bytes, s->releaseFrom, s->pos - kReleaseKeep);
  }
  return n;
}

int SeekMem(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemorySource*>(source);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(s->pos);
  if (whence == SEEK_END) base = static_cast<int64_t>(s->bytes.size());
  const int64_t target = base + offset;
  if (target < 0 || target > static_cast<int64_t>(s->bytes.size())) return -1;
  s->pos = static_cast<size_t>(target);
  // Restarting the window at the new position means a seek back never releases the bytes it just
  // moved to.
  s->releaseFrom = s->pos;
  return 0;
}

long TellMem(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->pos); }

}  // namespace

// Chunks of 64 KiB are fed only when pageout needs more data. Empty input gives false, because no
// end-of-stream page was seen.
bool OggPagesIntact(std::span<const uint8_t> bytes) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  size_t fed = 0, paged = 0, releaseFrom = 0;
  bool intact = true, lastWasEos = false;
  while (intact) {
    ogg_page page;
    const int got = ogg_sync_pageout(&sync, &page);
    if (got < 0) {
      intact = false;  // bytes skipped: a bad checksum or garbage
    } else if (got == 1) {
      paged += static_cast<size_t>(page.header_len + page.body_len);
      lastWasEos = ogg_page_eos(&page) != 0;
    } else if (fed < bytes.size()) {
      const size_t n = std::min<size_t>(bytes.size() - fed, 65536);
      char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
      if (!buffer) break;
      std::memcpy(buffer, bytes.data() + fed, n);
      ogg_sync_wrote(&sync, static_cast<long>(n));
      fed += n;
      if (fed >= releaseFrom + kReleaseStep) ReleaseBehind(bytes, releaseFrom, fed);
    } else {
      break;
    }
  }
  ogg_sync_clear(&sync);
  // Whatever the loop stopped at, the whole span ends up released.
  ReleaseBehind(bytes, releaseFrom, bytes.size());
  return intact && paged == bytes.size() && lastWasEos;
}

struct OggDecoder::Impl {
  MemorySource source;
  OggVorbis_File file{};
  bool open = false;
  ~Impl() {
    if (open) ov_clear(&file);
  }
};

OggDecoder::OggDecoder(std::span<const uint8_t> bytes) : impl_(std::make_unique<Impl>()) {
  impl_->source.bytes = bytes;
  // There is no close callback, since the source only borrows the span.
  const ov_callbacks callbacks = {ReadMem, SeekMem, nullptr, TellMem};
  // On failure open stays false, so ~Impl skips ov_clear, and ok_ stays false.
  if (ov_open_callbacks(&impl_->source, &impl_->file, nullptr, 0, callbacks) != 0) return;
  impl_->open = true;
  const vorbis_info* info = ov_info(&impl_->file, -1);
  const ogg_int64_t frames = ov_pcm_total(&impl_->file, -1);
  // Only mono or stereo at 1000..192000 Hz with a known total length is accepted; -1 asks for the
  // current link's info and the length of all links.
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1000 || info->rate > 192000 || frames < 0) {
    return;
  }
  channels_ = info->channels;
  rate_ = static_cast<int>(info->rate);
  frames_ = frames;
  ok_ = true;
}

OggDecoder::~OggDecoder() = default;

long OggDecoder::Read(int16_t* out, long maxFrames) {
  long done = 0;
  while (done < maxFrames) {
    int link = 0;
    // Each call asks for at most 4096 frames as little-endian signed 16-bit words. Stereo at 4096
    // frames is 16384 bytes.
    const long bytes = ov_read(&impl_->file, reinterpret_cast<char*>(out + done * channels_),
                               static_cast<int>(std::min<long>(maxFrames - done, 4096) * channels_ * 2), 0, 2, 1, &link);
    if (bytes < 0) return -1;
    if (bytes == 0) break;
    // A chained file whose later part has another layout cannot be played on.
    const vorbis_info* info = ov_info(&impl_->file, link);
    if (!info || info->channels != channels_ || info->rate != rate_) return -1;
    // Bytes become frames: 8192 stereo bytes are 2048 frames.
    done += bytes / (2 * channels_);
  }
  return done;
}

// Seeks to frame 0; the decoder stays usable after a Read that hit the end.
bool OggDecoder::Rewind() { return ov_pcm_seek(&impl_->file, 0) == 0; }

}  // namespace plat
