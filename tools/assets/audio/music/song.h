#pragma once
// Timing and mixing of one tune. A tune is a whole number of bars of sixteen
// steps, every step a whole number of samples, so the loop length is exact.
#include <string_view>

#include "synth/buffer.h"
#include "synth/reverb.h"

namespace music {

struct Song {
  Song(int bpm, int bars);  // throws unless a step is a whole number of samples

  int bpm, bars;
  size_t step;  // samples per sixteenth note

  size_t Bar() const { return 16 * step; }
  size_t Length() const { return bars * Bar(); }
  size_t At(int bar, double steps) const;
  float Seconds(double steps) const { return static_cast<float>(steps * step / synth::kRate); }
};

// Whether a part plays in a bar: `plan` holds one character per phrase of
// `phrase` bars, '.' meaning silent; any other character names a variation.
char Part(std::string_view plan, int bar, int phrase = 4);

// Where a sound goes in the mix.
struct Send {
  float gain = 1.0f;
  float pan = 0.0f;     // -1 left .. 1 right
  float reverb = 0.0f;  // send levels
  float echo = 0.0f;
  bool pumped = false;  // ducked on every beat, under the kick
};

struct Master {
  synth::ReverbSettings reverb;
  double echo_steps = 3.0;  // echo time in sixteenths
  float echo_feedback = 0.4f;
  float echo_tone = 3500.0f;  // echoes lose their top end
  float pump = 0.0f;          // 0..1 depth of the beat ducking
  float rms_db = -15.0f;      // loudness of the finished tune
};

class Mixer {
public:
  explicit Mixer(const Song& song);

  void Add(const synth::Mono& sound, size_t at, const Send& send);
  void Add(const synth::Stereo& sound, size_t at, const Send& send);

  // Applies the effects, folds the tail past the loop onto its start (so the
  // end rings into the beginning as when the tune repeats) and sets the level.
  synth::Stereo Finish(const Master& master) const;

private:
  const Song song_;
  synth::Stereo dry_, pumped_, reverb_, echo_;
};

}  // namespace music
