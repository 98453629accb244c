/*
 * Reads audio a test back end wrote and measures its loudness. ReadWav walks the RIFF chunks after
 * the 12-byte header, takes the sample format from "fmt " and converts the first "data" chunk to
 * floats; ReadRawFloats takes a whole file as floats. Peak and LevelRuns then work on the
 * interleaved sample vector, LevelRuns cutting it into 10 ms windows.
 */
#include "tests/support/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

// A file that cannot be opened gives an empty vector, which ReadWav rejects as too short and
// ReadRawFloats turns into no samples.
std::vector<uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian; the top byte is widened to unsigned first so shifting it by 24 cannot reach int's
// sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::optional<WavData> ReadWav(const std::string& path) {
  const std::vector<uint8_t> bytes = Slurp(path);
  // Twelve bytes hold "RIFF", the overall size (not checked) and "WAVE".
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavData wav;
  int format = 0, bits = 0;
  size_t pos = 12;
  // Each chunk starts with an 8-byte header: a four-character id, then its body size.
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const size_t size = U32(chunk + 4);
    const size_t body = pos + 8;
    // The format must come before the data: a "data" chunk met first finds format 0 and gives
    // none.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
      format = U16(bytes.data() + body);
      wav.channels = U16(bytes.data() + body + 2);
      wav.rate = static_cast<int>(U32(bytes.data() + body + 4));
      bits = U16(bytes.data() + body + 14);
      // For the extensible format the first two bytes of the sub-format, 24 bytes into the body,
      // hold the plain format code (1 or 3).
      if (format == 0xFFFE && size >= 26) format = U16(bytes.data() + body + 24);  // extensible: sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The size may be unset while a writer is still busy: read to the end.
      const size_t end = std::min(bytes.size(), size == 0 || size == 0xFFFFFFFF ? bytes.size() : body + size);
      if (format == 1 && bits == 16) {
        // A signed 16-bit value over 32768 lands in -1 to just under 1: 0x8000 gives -1.0, 0x7FFF
        // gives about 0.99997.
        for (size_t i = body; i + 2 <= end; i += 2) wav.samples.push_back(static_cast<int16_t>(U16(&bytes[i])) / 32768.0f);
      } else if (format == 3 && bits == 32) {
        for (size_t i = body; i + 4 <= end; i += 4) {
          float f;
          std::memcpy(&f, &bytes[i], 4);
          wav.samples.push_back(f);
        }
      } else {
        return std::nullopt;
      }
      return wav;
    }
    // Chunk bodies are padded to an even length: a 17-byte body puts the next chunk 18 bytes after
    // body.
    pos = body + size + (size & 1);
  }
  // Running out of chunks without a "data" chunk also gives none.
  return std::nullopt;
}

std::vector<float> ReadRawFloats(const std::string& path) {
  const std::vector<uint8_t> bytes = Slurp(path);
  // Trailing bytes short of a whole float are dropped: 10 bytes give 2 samples.
  std::vector<float> samples(bytes.size() / 4);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
  return samples;
}

float Peak(const std::vector<float>& samples, size_t from, size_t to) {
  float peak = 0;
  // Both ends are clamped to the vector's size, so an empty or reversed range gives 0.
  for (size_t i = std::min(from, samples.size()); i < std::min(to, samples.size()); ++i) {
    peak = std::max(peak, std::fabs(samples[i]));
  }
  return peak;
}

std::vector<LevelRun> LevelRuns(const std::vector<float>& samples, int channels, int rate, float threshold) {
  std::vector<LevelRun> runs;
  // One window is a hundredth of a second of frames times the channels: 44100 Hz stereo gives 441
  // * 2 = 882 samples; a rate under 100 gives 0 and no runs, and a final partial window is left
  // out.
  const size_t window = static_cast<size_t>(rate / 100) * channels;
  if (window == 0) return runs;
  for (size_t at = 0; at + window <= samples.size(); at += window) {
    const float peak = Peak(samples, at, at + window);
    const bool loud = peak > threshold;
    // A run starts whenever loudness changes, and each window adds 0.01 s and may raise the run's
    // peak.
    if (runs.empty() || runs.back().loud != loud) runs.push_back({loud, 0, 0});
    runs.back().seconds += 0.01;
    runs.back().peak = std::max(runs.back().peak, peak);
  }
  return runs;
}

}  // namespace testsupport
