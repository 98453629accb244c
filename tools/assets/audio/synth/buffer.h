#pragma once
// Sample buffers and mixing. All audio is 44.1 kHz float, nominally -1..1.
#include <cstddef>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

using Mono = std::vector<float>;

struct Stereo {
  Mono l, r;
  explicit Stereo(size_t frames = 0) : l(frames, 0.0f), r(frames, 0.0f) {}
  size_t size() const { return l.size(); }
};

inline size_t Seconds(double s) { return static_cast<size_t>(s * kRate + 0.5); }

// Adds src into dst starting at frame `at`, clipped to dst's length.
void MixInto(Mono& dst, const Mono& src, size_t at, float gain = 1.0f);
// Adds a mono source into a stereo bus with equal-power panning (-1 left .. 1 right).
void MixInto(Stereo& dst, const Mono& src, size_t at, float gain, float pan);
void MixInto(Stereo& dst, const Stereo& src, size_t at, float gain = 1.0f);

// Folds everything past `period` frames back onto the start and truncates, so
// that tails of notes and echoes at the end ring on into the loop's start.
void WrapTail(Mono& buf, size_t period);
void WrapTail(Stereo& buf, size_t period);

}  // namespace synth
