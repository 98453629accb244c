/*
 * Builds wet-only stereo effects from whole buffers. Reverb averages the input to mid, then runs
 * it through two ReverbChannel passes whose delay lengths differ by kSpread samples, which
 * decorrelates left from right. Each pass sums eight parallel damped combs and runs the sum
 * through four allpasses in series. PingPong is a separate cross-fed delay.
 */
#include "reverb.h"

#include <array>
#include <cmath>

#include "filter.h"

namespace synth {
namespace {

class Comb {
public:
  explicit Comb(size_t length) : line_(length, 0.0f) {}
  // The comb outputs the oldest sample and smooths it with a one-pole low pass, where higher
  // damping means duller repeats. It then writes the input plus the smoothed feedback back into
  // the line.
  float Process(float x, float feedback, float damping) {
    const float out = line_[pos_];
    low_ = out * (1.0f - damping) + low_ * damping;
    line_[pos_] = x + low_ * feedback;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

private:
  Mono line_;
  size_t pos_ = 0;
  float low_ = 0.0f;
};

class Allpass {
public:
  explicit Allpass(size_t length) : line_(length, 0.0f) {}
  float Process(float x) {
    const float delayed = line_[pos_];
    const float out = delayed - x;
    // The line stores the input plus half the delayed value. The output is delayed minus input,
    // which diffuses echoes without colouring their level much.
    line_[pos_] = x + delayed * 0.5f;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

private:
  Mono line_;
  size_t pos_ = 0;
};

// Mutually prime lengths keep the echoes from lining up into a metallic ring.
constexpr std::array<size_t, 8> kCombs = {1117, 1187, 1279, 1361, 1433, 1499, 1559, 1627};
constexpr std::array<size_t, 4> kAllpasses = {223, 347, 443, 569};
constexpr size_t kSpread = 29;

Mono ReverbChannel(const Mono& in, const ReverbSettings& s, size_t spread) {
  std::vector<Comb> combs;
  for (size_t n : kCombs) combs.emplace_back(n + spread);
  std::vector<Allpass> passes;
  for (size_t n : kAllpasses) passes.emplace_back(n + spread);
  // Size 0..1 maps to feedback 0.7..0.98. The default of 0.8 gives 0.924.
  const float feedback = 0.7f + 0.28f * s.size;
  const size_t pre = Seconds(s.predelay);
  Mono out(in.size(), 0.0f);
  for (size_t i = 0; i < in.size(); ++i) {
    // The tiny input gain offsets eight combs summed at high feedback. The first pre frames are
    // silent (882 for the default 20 ms). Output has the input's length, so the tail past the end
    // is cut.
    const float x = i >= pre ? in[i - pre] * 0.03f : 0.0f;
    float y = 0.0f;
    for (Comb& c : combs) y += c.Process(x, feedback, s.damping);
    for (Allpass& a : passes) y = a.Process(y);
    out[i] = y;
  }
  return out;
}

}  // namespace

Stereo Reverb(const Stereo& in, const ReverbSettings& settings) {
  Mono mid(in.size());
  for (size_t i = 0; i < in.size(); ++i) mid[i] = 0.5f * (in.l[i] + in.r[i]);
  Stereo out;
  out.l = ReverbChannel(mid, settings, 0);
  out.r = ReverbChannel(mid, settings, kSpread);
  return out;
}

Stereo PingPong(const Stereo& in, float delay, float feedback, float tone_hz) {
  // At least one frame is used, so i - d never underflows.
  const size_t d = std::max<size_t>(1, Seconds(delay));
  Stereo out(in.size());
  OnePole tone_l, tone_r;
  tone_l.Set(tone_hz);
  tone_r.Set(tone_hz);
  for (size_t i = d; i < in.size(); ++i) {
    // The left echo feeds the right one and back, so repeats bounce across.
    const float mid = 0.5f * (in.l[i - d] + in.r[i - d]);
    // Left hears the dry mid plus right's echo, and right hears only left's delayed echo. The
    // first repeat therefore sounds on the left at d and on the right at 2d.
    out.l[i] = tone_l.Low(mid + out.r[i - d] * feedback);
    out.r[i] = tone_r.Low(out.l[i - d] * feedback);
  }
  return out;
}

}  // namespace synth
