#pragma once
// Drum and percussion hits, each rendered once and reused for every hit.
#include <cstdint>

#include "synth/buffer.h"

namespace music {

struct KickTone {
  float top = 160.0f, bottom = 46.0f;  // pitch sweep in Hz
  float sweep = 0.05f;                 // seconds of the sweep
  float length = 0.45f;
  float click = 0.3f;
  float drive = 1.5f;  // saturation: rounder to harder
};
synth::Mono Kick(const KickTone& tone);

synth::Mono Snare(float tone_hz, float length, float brightness, uint64_t seed);
synth::Mono Clap(float length, uint64_t seed);
// Metallic hi-hat from detuned square waves; `length` decides closed or open.
synth::Mono Hat(float length, float brightness);
synth::Mono Shaker(float length, uint64_t seed);
// Tuned membrane: toms, congas, low tribal drums. `slap` adds the skin's crack.
synth::Mono Drum(float hz, float length, float slap, uint64_t seed);
synth::Mono Cymbal(float length);
synth::Mono Clave(float hz);

}  // namespace music
