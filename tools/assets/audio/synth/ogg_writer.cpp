/*
 * Encodes one or two channel buffers to an OGG Vorbis file. Write opens the file, and the Encoder
 * then sets up libvorbis and libogg and writes the three header packets. Samples are fed in chunks
 * of kChunk frames, and a final empty Feed marks the end so the last pages are flushed. Encoder's
 * destructor and the File deleter both run when an exception leaves Write, so nothing leaks on
 * failure.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace synth {
namespace {

// A fixed serial number makes repeated runs byte-identical.
constexpr int kSerial = 0x51b0;
constexpr int kChunk = 4096;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Owns every libvorbis and libogg structure of one encoding, released in
// reverse order of creation.
class Encoder {
public:
  Encoder(int channels, int rate, float quality) {
    vorbis_info_init(&info_);
    // Only info_ has been initialised at this point, so it is the only structure cleared before
    // throwing.
    if (vorbis_encode_init_vbr(&info_, channels, rate, quality) != 0) {
      vorbis_info_clear(&info_);
      throw std::runtime_error("vorbis encoder rejected the settings");
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kSerial);
  }
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void WriteHeaders(FILE* out) {
    ogg_packet id, comm, code;
    // The identification, comment and codebook headers must precede all audio packets.
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comm, &code);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comm);
    ogg_stream_packetin(&stream_, &code);
    ogg_page page;
    // Audio starts on a fresh page, as players expect.
    while (ogg_stream_flush(&stream_, &page) != 0) WritePage(out, page);
  }

  // Feeds frames (channel-planar); zero frames ends the stream.
  void Feed(const std::vector<const float*>& channels, int frames, FILE* out) {
    if (frames > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, frames);
      for (size_t c = 0; c < channels.size(); ++c)
        std::copy(channels[c], channels[c] + frames, buffer[c]);
    }
    // Passing zero tells libvorbis the input has ended, which lets it emit the final blocks and
    // set end-of-stream.
    vorbis_analysis_wrote(&dsp_, frames);
    Drain(out);
  }

private:
  void Drain(FILE* out) {
    // Each ready block is analysed and passed to bitrate management. The packets it releases are
    // queued, and only full pages are written here.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) WritePage(out, page);
      }
    }
    ogg_page page;
    // After the last packet the stream is marked ended, and the partial final page is forced out.
    if (ogg_stream_eos(&stream_))
      while (ogg_stream_flush(&stream_, &page) != 0) WritePage(out, page);
  }

  static void WritePage(FILE* out, const ogg_page& page) {
    // A short write of either header or body aborts with an exception.
    if (std::fwrite(page.header, 1, page.header_len, out) != static_cast<size_t>(page.header_len) ||
        std::fwrite(page.body, 1, page.body_len, out) != static_cast<size_t>(page.body_len))
      throw std::runtime_error("cannot write the sound file");
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
};

void Write(const std::string& path, const std::vector<const Mono*>& channels, float quality, int rate) {
  File out(std::fopen(path.c_str(), "wb"));
  if (!out) throw std::runtime_error("cannot create " + path);
  Encoder encoder(static_cast<int>(channels.size()), rate, quality);
  encoder.WriteHeaders(out.get());
  // The length of the first channel is used for every channel. Stereo buffers are built with equal
  // sizes.
  const size_t frames = channels.front()->size();
  for (size_t at = 0; at < frames; at += kChunk) {
    // The last chunk may be short: 10000 frames go out as 4096, 4096 and 1808.
    const int n = static_cast<int>(std::min<size_t>(kChunk, frames - at));
    std::vector<const float*> planes;
    for (const Mono* c : channels) planes.push_back(c->data() + at);
    encoder.Feed(planes, n, out.get());
  }
  encoder.Feed({}, 0, out.get());
  // Buffered bytes are pushed out here, so a late write error can still be reported before the
  // file is closed.
  if (std::fflush(out.get()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteOgg(const std::string& path, const Mono& samples, float quality, int rate) {
  Write(path, {&samples}, quality, rate);
}

void WriteOgg(const std::string& path, const Stereo& samples, float quality, int rate) {
  Write(path, {&samples.l, &samples.r}, quality, rate);
}

}  // namespace synth
