#pragma once
// Building blocks shared by the sound effects.
#include <cstdint>
#include <functional>

#include "synth/buffer.h"

namespace sfx {

// White noise from a fixed seed.
synth::Mono Noise(size_t frames, uint64_t seed);

// Renders `frames` samples of fn(i, t) where t is in seconds.
synth::Mono Render(float seconds, const std::function<float(size_t, float)>& fn);

// Renders a loop of exactly `frames` samples. fn is called with the index
// modulo the loop (so inputs repeat) for two turns and the second is kept:
// filters have settled into their periodic state and the seam is smooth.
synth::Mono RenderLoop(size_t frames, const std::function<float(size_t, float)>& fn);

// Single feedback echo, mixed in at `mix`.
void Echo(synth::Mono& buf, float delay, float feedback, float mix);

}  // namespace sfx
