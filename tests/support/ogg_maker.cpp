/*
 * Builds Ogg Vorbis files in memory with libvorbis and libogg. SineSamples makes interleaved
 * 16-bit PCM. EncodeOgg puts the three header packets on their own pages, feeds samples in blocks
 * of 4096 frames, and drains the finished packets into pages after each block; it then marks the
 * end of input and flushes the rest. Encoder owns the library state and clears it in its
 * destructor.
 */
#include "tests/support/ogg_maker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <vorbis/vorbisenc.h>

namespace testsupport {
namespace {

// An Ogg page on disk is its header bytes followed by its body bytes.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis's encoder state, released in the right order.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool ok = false;

  Encoder(int channels, int rate) {
    vorbis_info_init(&info);
    // On failure only info has been initialised, and ok stays false, so the destructor clears only
    // info.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) return;
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 1234);
    ok = true;
  }
  // State is cleared in the reverse order of initialisation; all but info only when ok, since
  // otherwise it was never set up.
  ~Encoder() {
    if (ok) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
      vorbis_comment_clear(&comment);
    }
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void Drain(std::vector<uint8_t>& out) {
    // blockout returns 1 while a block is ready. Packets pass through the bitrate manager, and
    // pageout emits only full pages, so partial data waits for a later flush.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page)) AppendPage(page, out);
      }
    }
  }
};

}  // namespace

std::vector<int16_t> SineSamples(int rate, int channels, double seconds, double hz, double amplitude) {
  // The frame count is truncated: 0.5 s at 22050 Hz gives 11025 frames, and stereo doubles the
  // sample count.
  const auto frames = static_cast<size_t>(rate * seconds);
  std::vector<int16_t> samples(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    // The default amplitude of 0.5 peaks near ±16384; the same value goes to every channel of a
    // frame.
    const double v = amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = static_cast<int16_t>(std::lround(v));
  }
  return samples;
}

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> out;
  Encoder enc(channels, rate);
  // The result is an empty vector when the encoder could not be set up.
  if (!enc.ok) return out;
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comment, &code);
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &comment);
  ogg_stream_packetin(&enc.stream, &code);
  ogg_page page;
  while (ogg_stream_flush(&enc.stream, &page)) AppendPage(page, out);

  const size_t frames = samples.size() / channels;
  constexpr size_t kBlock = 4096;
  for (size_t start = 0; start < frames; start += kBlock) {
    const size_t n = std::min(kBlock, frames - start);
    float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
      // The analysis buffer is planar, one array per channel, while the input is interleaved;
      // dividing by 32768 maps -32768 to exactly -1.0.
      for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(start + i) * channels + c] / 32768.0f;
    }
    vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
    enc.Drain(out);
  }
  // Writing 0 frames marks the end of input so the encoder emits its last blocks; the final flush
  // writes the last, partial page.
  vorbis_analysis_wrote(&enc.dsp, 0);
  enc.Drain(out);
  while (ogg_stream_flush(&enc.stream, &page)) AppendPage(page, out);
  return out;
}

std::vector<uint8_t> ToneOgg(double seconds, int channels, int rate, double hz) {
  return EncodeOgg(SineSamples(rate, channels, seconds, hz), channels, rate);
}

}  // namespace testsupport
