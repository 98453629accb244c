/*
 * Shared helpers for the effects: seeded noise buffers, rendering from a per-sample function given
 * the frame index and time, a two-pass render for loops, and a feedback echo applied in place.
 */
#include "shaping.h"

#include "synth/rng.h"

namespace sfx {

synth::Mono Noise(size_t frames, uint64_t seed) {
  synth::Rng rng(seed);
  synth::Mono out(frames);
  for (float& x : out) x = rng.Bipolar();
  return out;
}

synth::Mono Render(float seconds, const std::function<float(size_t, float)>& fn) {
  synth::Mono out(synth::Seconds(seconds));
  for (size_t i = 0; i < out.size(); ++i) out[i] = fn(i, static_cast<float>(i) / synth::kRate);
  return out;
}

synth::Mono RenderLoop(size_t frames, const std::function<float(size_t, float)>& fn) {
  synth::Mono out(frames);
  // The first pass only warms up the function's oscillators and filters; the second overwrites it
  // starting from the state the loop ends in, so start and end join without a seam.
  for (size_t turn = 0; turn < 2; ++turn)
    for (size_t i = 0; i < frames; ++i) out[i] = fn(i, static_cast<float>(i) / synth::kRate);
  return out;
}

void Echo(synth::Mono& buf, float delay, float feedback, float mix) {
  const size_t d = synth::Seconds(delay);
  synth::Mono wet(buf.size(), 0.0f);
  // wet holds delayed input plus its own delayed copy scaled by feedback, so each repeat is
  // quieter by that factor.
  for (size_t i = d; i < buf.size(); ++i) wet[i] = buf[i - d] + wet[i - d] * feedback;
  for (size_t i = 0; i < buf.size(); ++i) buf[i] += wet[i] * mix;
}

}  // namespace sfx
