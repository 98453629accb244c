#include "song.h"

#include <cmath>
#include <stdexcept>

#include "synth/level.h"

namespace music {

using namespace synth;

namespace {
// Long enough for the reverb and echoes to die away before they are folded.
constexpr double kTailSeconds = 8.0;
}  // namespace

Song::Song(int bpm_, int bars_) : bpm(bpm_), bars(bars_), step(kRate * 15 / bpm_) {
  if ((kRate * 15) % bpm != 0) throw std::invalid_argument("tempo without whole-sample steps");
}

size_t Song::At(int bar, double steps) const {
  return bar * Bar() + static_cast<size_t>(std::llround(steps * step));
}

char Part(std::string_view plan, int bar, int phrase) {
  const size_t i = static_cast<size_t>(bar / phrase);
  return i < plan.size() ? plan[i] : '.';
}

Mixer::Mixer(const Song& song) : song_(song) {
  const size_t frames = song.Length() + Seconds(kTailSeconds);
  dry_ = pumped_ = reverb_ = echo_ = Stereo(frames);
}

void Mixer::Add(const Mono& sound, size_t at, const Send& send) {
  MixInto(send.pumped ? pumped_ : dry_, sound, at, send.gain, send.pan);
  if (send.reverb > 0.0f) MixInto(reverb_, sound, at, send.gain * send.reverb, send.pan);
  if (send.echo > 0.0f) MixInto(echo_, sound, at, send.gain * send.echo, send.pan);
}

void Mixer::Add(const Stereo& sound, size_t at, const Send& send) {
  // Stereo sounds keep their own image; pan only tilts the balance.
  const float left = send.gain * std::min(1.0f, 1.0f - send.pan);
  const float right = send.gain * std::min(1.0f, 1.0f + send.pan);
  auto mix = [&](Stereo& bus, float level) {
    MixInto(bus.l, sound.l, at, left * level);
    MixInto(bus.r, sound.r, at, right * level);
  };
  mix(send.pumped ? pumped_ : dry_, 1.0f);
  if (send.reverb > 0.0f) mix(reverb_, send.reverb);
  if (send.echo > 0.0f) mix(echo_, send.echo);
}

Stereo Mixer::Finish(const Master& master) const {
  Stereo out = dry_;
  // Duck on every beat: a function of the position within the beat, so it
  // repeats exactly with the loop.
  const size_t beat = 4 * song_.step;
  for (size_t i = 0; i < out.size(); ++i) {
    const float x = static_cast<float>(i % beat) / beat;
    const float duck = 1.0f - master.pump * std::exp(-x * 9.0f);
    out.l[i] += pumped_.l[i] * duck;
    out.r[i] += pumped_.r[i] * duck;
  }
  MixInto(out, Reverb(reverb_, master.reverb), 0);
  const float echo_seconds = song_.Seconds(master.echo_steps);
  MixInto(out, PingPong(echo_, echo_seconds, master.echo_feedback, master.echo_tone), 0);
  WrapTail(out, song_.Length());
  Scale(out, FromDb(master.rms_db) / std::max(Rms(out), 1e-6f));
  // Encoding adds a little overshoot, so the ceiling leaves room below -1 dB.
  SoftLimit(out, -8.0f, -2.5f);
  return out;
}

}  // namespace music
