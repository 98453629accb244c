#pragma once
// Reads what an audio back end wrote to a file, to check what was heard.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct WavData {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// A RIFF WAVE file of 16-bit integer or 32-bit float samples; none when
// it is not one.
std::optional<WavData> ReadWav(const std::string& path);

// Raw interleaved 32-bit float samples (SDL's disk audio output).
std::vector<float> ReadRawFloats(const std::string& path);

// The largest magnitude among samples [from, to) (indices clamped).
float Peak(const std::vector<float>& samples, size_t from, size_t to);

// The output cut into 10 ms windows and joined into runs of loud (peak
// above threshold) and quiet windows, in order.
struct LevelRun {
  bool loud = false;
  double seconds = 0;
  float peak = 0;
};
std::vector<LevelRun> LevelRuns(const std::vector<float>& samples, int channels, int rate, float threshold);

}  // namespace testsupport
