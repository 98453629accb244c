#pragma once
// Compact note writing for the tunes.
//   Drum lines: one character per sixteenth, 'x' full, 'o' soft, '.' rest.
//   Melodies: space-separated tokens per sixteenth: a number is semitones
//   above the root, '-' holds the previous note, '.' is a rest.
#include <functional>
#include <string_view>
#include <vector>

#include "song.h"

namespace music {

struct Hit {
  int step;
  float velocity;
};
std::vector<Hit> Hits(std::string_view line);

struct Note {
  int step, length;  // in sixteenths from the start of the line
  float pitch;       // MIDI note
};
std::vector<Note> Melody(std::string_view line, float root);

// Places a drum line in one bar. `swing` delays the off sixteenths (in steps).
void PlayHits(Mixer& mix, const Song& song, int bar, std::string_view line, const synth::Mono& sound,
              const Send& send, double swing = 0.0);

// Places a melody starting at `bar`; `voice` renders one note (pitch, seconds held).
using Voice = std::function<synth::Mono(float pitch, float hold)>;
void PlayMelody(Mixer& mix, const Song& song, int bar, const std::vector<Note>& notes, const Voice& voice,
                const Send& send);

}  // namespace music
