#pragma once
// Pitched instruments. Notes are MIDI numbers (60 = middle C); `hold` is how
// long the key is held in seconds; the returned sound includes the release.
#include <cstdint>
#include <vector>

#include "synth/buffer.h"

namespace music {

using Notes = std::vector<float>;

synth::Mono SubBass(float note, float hold);
// Resonant saw with a snapping filter: cutoff in Hz, accent 0..1.
synth::Mono AcidBass(float note, float hold, float cutoff, float accent);
// Two saws slightly apart: the slowly phasing bass of drum and bass.
synth::Mono ReeseBass(float note, float hold, float cutoff);
synth::Mono PluckBass(float note, float hold, float brightness);

struct PadTone {
  float attack = 0.8f, release = 1.5f;
  float cutoff = 1800.0f;
  float detune = 12.0f;  // cents between the voices of one note
  bool vowel = false;    // sung "ah" formants instead of a plain low pass
  float wave = 0.0f;     // 0 saw .. 1 triangle: softer
};
synth::Stereo Pad(const Notes& notes, float hold, const PadTone& tone);
// Bright stacked saws spread wide, for trance chords.
synth::Stereo Supersaw(const Notes& notes, float hold, float cutoff);
// Short chord stab, for echoing off-beat chords.
synth::Mono Stab(const Notes& notes, float length, float cutoff);

synth::Mono Lead(float note, float hold, float brightness, float vibrato);
synth::Mono SawPluck(float note, float length, float brightness);
// Two-operator FM bell; `ratio` sets how metallic it sounds.
synth::Mono Bell(float note, float length, float ratio);
synth::Mono Flute(float note, float hold);
// Sonar-like ping with a slow pitch wobble.
synth::Mono Ping(float note, float length);
// Rising noise sweep that announces a new section.
synth::Mono Riser(float seconds, uint64_t seed);

}  // namespace music
