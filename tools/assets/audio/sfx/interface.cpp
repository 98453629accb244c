// Pickups and menu sounds.
#include <cmath>

#include "effects.h"
#include "shaping.h"
#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/oscillator.h"

namespace sfx {

using namespace synth;

Mono Boost() {
  Oscillator a, b;
  Svf whoosh, tone;
  const Mono noise = Noise(Seconds(1.0), 41);
  return Render(0.9f, [&](size_t i, float t) {
    whoosh.Set(Glide(t, 0.6f, 350.0f, 5500.0f), 2.2f);
    // Two saws 1% apart rise from 110 to 330 Hz over half a second under a widening noise sweep.
    const float hz = Glide(t, 0.5f, 110.0f, 330.0f);
    tone.Set(Glide(t, 0.5f, 400.0f, 3000.0f), 1.5f);
    const float engine = tone.Low(a.Saw(hz) + b.Saw(hz * 1.01f));
    // The envelope holds for 0.55 s, then releases inside the 0.9 s buffer.
    return (whoosh.Band(noise[i]) * 2.5f + 0.5f * engine) * Adsr{0.05f, 0.3f, 0.6f, 0.3f}(t, 0.55f);
  });
}

Mono WeaponPickUp() {
  Oscillator osc;
  const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};  // a rising major arpeggio
  Mono out = Render(0.5f, [&](size_t, float t) {
    // The note steps every 55 ms and stops at the fourth, so it rings for 0.3 s while the first
    // three are clipped to 90 ms.
    const int n = std::min(3, static_cast<int>(t / 0.055f));
    const float local = t - n * 0.055f;
    const float env = n < 3 ? Pluck(local, 0.002f, 0.09f) : Pluck(local, 0.002f, 0.3f);
    return osc.Square(NoteHz(notes[n]), 0.25) * env * 0.5f;
  });
  // 90 ms echoes at 0.3 feedback, mixed at 0.35, repeat the arpeggio faintly.
  Echo(out, 0.09f, 0.3f, 0.35f);
  return out;
}

Mono Click() {
  Oscillator tick;
  return Render(0.04f, [&](size_t, float t) { return tick.Sine(2100.0) * Pluck(t, 0.0005f, 0.015f); });
}

Mono Open() {
  Oscillator a;
  return Render(0.16f, [&](size_t, float t) {
    // Two blips, 660 Hz then 990 Hz a fifth above, the second starting at 60 ms with its own
    // envelope.
    const float hz = t < 0.06f ? 660.0f : 990.0f;
    const float local = t < 0.06f ? t : t - 0.06f;
    return a.Triangle(hz) * Pluck(local, 0.003f, 0.07f);
  });
}

}  // namespace sfx
