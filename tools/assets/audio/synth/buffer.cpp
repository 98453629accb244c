/*
 * Mixing and loop-folding helpers for mono and stereo buffers. Each stereo overload applies the
 * mono version to both channels, so every mix stays clipped to the destination's length.
 */
#include "buffer.h"

#include <algorithm>
#include <cmath>

namespace synth {

void MixInto(Mono& dst, const Mono& src, size_t at, float gain) {
  if (at >= dst.size()) return;
  // Only the overlap is mixed: with dst of 100 frames, at = 90 and src of 30, just 10 samples are
  // added and the rest of src is dropped.
  const size_t n = std::min(src.size(), dst.size() - at);
  for (size_t i = 0; i < n; ++i) dst[at + i] += src[i] * gain;
}

void MixInto(Stereo& dst, const Mono& src, size_t at, float gain, float pan) {
  // Pan maps to an angle in 0..π/2: pan -1 gives gains √2 and 0, and pan 0 gives π/4, where both
  // gains are exactly 1.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
  MixInto(dst.l, src, at, gain * std::cos(angle) * std::sqrt(2.0f));
  MixInto(dst.r, src, at, gain * std::sin(angle) * std::sqrt(2.0f));
}

void MixInto(Stereo& dst, const Stereo& src, size_t at, float gain) {
  MixInto(dst.l, src.l, at, gain);
  MixInto(dst.r, src.r, at, gain);
}

void WrapTail(Mono& buf, size_t period) {
  if (period == 0) return;
  // With 10 frames and period 4, frames 4..7 add onto 0..3 and frames 8..9 onto 0..1, so tails
  // longer than one period wrap more than once.
  for (size_t i = period; i < buf.size(); ++i) buf[i % period] += buf[i];
  buf.resize(period);
}

void WrapTail(Stereo& buf, size_t period) {
  WrapTail(buf.l, period);
  WrapTail(buf.r, period);
}

}  // namespace synth
