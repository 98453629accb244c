// Engine loops. The game raises Thrust's playback rate up to twice with the
// ship's speed, so it is pitched low. Every frequency and modulation is a
// whole number of cycles per loop, which makes each file exactly periodic.
#include <cmath>

#include "effects.h"
#include "shaping.h"
#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/oscillator.h"

namespace sfx {

using namespace synth;

Mono Thrust() {
  const size_t frames = Seconds(1.0);  // 1 s loop: whole-hertz frequencies repeat
  const Mono noise = Noise(frames, 31);
  Oscillator hum_a, hum_b, whine, whine2, flutter;
  Svf body, jet;
  body.Set(520.0f, 1.1f);
  jet.Set(1400.0f, 0.8f);
  return RenderLoop(frames, [&](size_t i, float) {
    const float hum = body.Low(hum_a.Saw(58.0) + hum_b.Saw(59.0));
    const float turbine = whine.Sine(702.0) + 0.4f * whine2.Sine(1404.0);
    const float gust = 0.85f + 0.15f * flutter.Sine(9.0);
    return 0.55f * hum + 0.12f * turbine + 0.55f * jet.Band(noise[i]) * gust;
  });
}

Mono Grid() {
  const size_t frames = Seconds(1.0);
  const Mono noise = Noise(frames, 32);
  Oscillator idle, throb, whine;
  Svf body;
  OnePole air;
  body.Set(300.0f, 1.4f);
  air.Set(600.0f);
  return RenderLoop(frames, [&](size_t i, float) {
    // A slow burble: the engine ticking over, waiting for the lights.
    const float pulse = 0.6f + 0.4f * throb.Sine(6.0);
    return 0.7f * body.Low(idle.Square(44.0, 0.4)) * pulse + 0.06f * whine.Sine(352.0) +
           0.5f * air.Low(noise[i]);
  });
}

Mono Recharge() {
  const size_t frames = Seconds(2.0);
  const Mono noise = Noise(frames, 33);
  Oscillator buzz, sweep, sweep2;
  Svf mains, sparks;
  mains.Set(700.0f, 3.0f);
  sparks.Set(5000.0f, 2.0f);
  return RenderLoop(frames, [&](size_t i, float t) {
    // Rises 400 -> 800 Hz every second: 600 whole cycles per rise.
    const float rise = std::fmod(t, 1.0f);
    const float hz = 400.0f + 400.0f * rise;
    const float charge = 0.6f * sweep.Sine(hz) + 0.2f * sweep2.Sine(hz * 2.0f);
    const float swell = std::sin(kPi * rise);
    const float hum = mains.Band(buzz.Square(100.0, 0.5));
    const float crackle = sparks.High(noise[i] * noise[i] * noise[i]) * 0.5f;
    return 1.2f * hum + charge * (0.3f + 0.7f * swell) * 0.5f + crackle;
  });
}

}  // namespace sfx
