#pragma once
// Room reverb and echo, applied to whole buffers. Both return only the wet
// signal so callers choose the send level.
#include "buffer.h"

namespace synth {

struct ReverbSettings {
  float size = 0.8f;     // 0..1: feedback of the comb filters (tail length)
  float damping = 0.4f;  // 0..1: high frequencies lost per echo
  float predelay = 0.02f;  // seconds
};
Stereo Reverb(const Stereo& in, const ReverbSettings& settings);

// Ping-pong echo: left and right alternate every `delay` seconds.
Stereo PingPong(const Stereo& in, float delay, float feedback, float tone_hz);

}  // namespace synth
