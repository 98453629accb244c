/*
 * Measures and sets loudness of finished buffers. Normalise chains the pieces: it measures
 * LoudestRms and Peak, applies one gain with Scale, then rounds off peaks with SoftLimit.
 * FadeEdges is a separate step, which the voice encoder calls before Normalise.
 */
#include "level.h"

#include <algorithm>
#include <cmath>

namespace synth {

float Peak(const Mono& buf) {
  float p = 0.0f;
  for (float x : buf) p = std::max(p, std::fabs(x));
  return p;
}

float Rms(const Mono& buf) {
  if (buf.empty()) return 0.0f;
  double sum = 0.0;
  for (float x : buf) sum += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(sum / buf.size()));
}

float Rms(const Stereo& buf) {
  const float l = Rms(buf.l), r = Rms(buf.r);
  return std::sqrt(0.5f * (l * l + r * r));
}

float LoudestRms(const Mono& buf) {
  // The window is 4410 frames. The running sum adds each new square and drops the one leaving the
  // window, and it is compared with the best only once the window is full.
  const size_t window = Seconds(0.1);
  if (buf.size() <= window) return Rms(buf);
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < buf.size(); ++i) {
    sum += static_cast<double>(buf[i]) * buf[i];
    if (i >= window) sum -= static_cast<double>(buf[i - window]) * buf[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  // Clamping at zero keeps a tiny negative drift from the subtractions out of sqrt.
  return static_cast<float>(std::sqrt(std::max(best, 0.0) / window));
}

void Scale(Mono& buf, float gain) {
  for (float& x : buf) x *= gain;
}

void Scale(Stereo& buf, float gain) {
  Scale(buf.l, gain);
  Scale(buf.r, gain);
}

void Normalise(Mono& buf, float rms_db, float peak_db) {
  const float rms = LoudestRms(buf), peak = Peak(buf);
  if (rms <= 0.0f || peak <= 0.0f) return;
  // The gain is the smaller of two: reaching the RMS target, or putting the peak 6 dB over
  // peak_db. With peak_db -2.5, peaks may first land at 3.5 dB, and the limiter then pulls them
  // back under -2.5.
  Scale(buf, std::min(FromDb(rms_db) / rms, FromDb(peak_db + 6.0f) / peak));
  SoftLimit(buf, peak_db - 6.0f, peak_db);
}

void SoftLimit(Mono& buf, float knee_db, float ceiling_db) {
  const float knee = FromDb(knee_db), room = FromDb(ceiling_db) - knee;
  for (float& x : buf) {
    const float a = std::fabs(x);
    // tanh stays below 1, so the output stays below knee + room, which is the ceiling. The slope
    // of 1 at the knee avoids a corner.
    if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
  }
}

void SoftLimit(Stereo& buf, float knee_db, float ceiling_db) {
  SoftLimit(buf.l, knee_db, ceiling_db);
  SoftLimit(buf.r, knee_db, ceiling_db);
}

void FadeEdges(Mono& buf, float in_seconds, float out_seconds) {
  const size_t in = std::min(buf.size(), Seconds(in_seconds));
  const size_t out = std::min(buf.size(), Seconds(out_seconds));
  // The fade-in runs 0 to (in-1)/in. The fade-out multiplies the very last sample by 0.
  for (size_t i = 0; i < in; ++i) buf[i] *= static_cast<float>(i) / in;
  // This indexes from the end, so when both fades cover the whole buffer they overlap and
  // multiply.
  for (size_t i = 0; i < out; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace synth
