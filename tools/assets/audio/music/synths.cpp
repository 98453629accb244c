/*
 * Renders the pitched instruments sample by sample: each sets up its oscillators, filters and
 * envelope, then hands Render or its own loop a lambda that turns the time in seconds into one
 * output value. The lambdas capture oscillators and filters by reference, so each call advances
 * their state by one sample and frames must be produced in order. Pad and Supersaw fill both
 * channels themselves to spread detuned voices across the stereo field. Notes are MIDI numbers
 * converted by NoteHz; detuning is in cents.
 */
#include "synths.h"

#include <cmath>

#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/oscillator.h"
#include "synth/rng.h"

namespace music {

using namespace synth;

namespace {

// Allocates Seconds(seconds) frames and calls fn once per frame from the first, passing that
// frame's time.
Mono Render(float seconds, auto&& fn) {
  Mono out(Seconds(seconds));
  for (size_t i = 0; i < out.size(); ++i) out[i] = fn(static_cast<float>(i) / kRate);
  return out;
}

// Frequency ratio for a shift in cents: 1200 cents doubles the pitch, 14 cents is about 1.008.
float Cents(float c) { return std::pow(2.0f, c / 1200.0f); }

}  // namespace

Mono SubBass(float note, float hold) {
  Oscillator osc;
  const Adsr env{0.005f, 0.2f, 0.9f, 0.08f};
  const double hz = NoteHz(note);
  return Render(env.Length(hold), [&](float t) {
    const float x = osc.Sine(hz);
    // tanh soft-clips the sine; at full swing tanh(1.6) is about 0.92, adding gentle odd
    // harmonics.
    return std::tanh(1.6f * x) * env(t, hold);
  });
}

Mono AcidBass(float note, float hold, float cutoff, float accent) {
  Oscillator osc;
  Svf filter;
  const Adsr env{0.003f, 0.15f, 0.7f, 0.04f};
  const double hz = NoteHz(note);
  return Render(env.Length(hold), [&](float t) {
    // While Decay is near 1 the cutoff is (3 + 5·accent) times the base, e.g. eight times for
    // accent 1, then it falls back to the base; accent also raises the resonance from 4 to 10.
    filter.Set(cutoff * (1.0f + (2.0f + 5.0f * accent) * Decay(t, 0.18f)), 4.0f + 6.0f * accent);
    return std::tanh(1.8f * filter.Low(osc.Saw(hz))) * env(t, hold) * 0.8f;
  });
}

Mono ReeseBass(float note, float hold, float cutoff) {
  Oscillator a, b, sub;
  Svf filter;
  filter.Set(cutoff, 0.9f);
  const Adsr env{0.01f, 0.3f, 0.85f, 0.1f};
  const double hz = NoteHz(note);
  return Render(env.Length(hold), [&](float t) {
    // Saws at −14 and +14 cents sit 28 cents apart, so they drift in and out of phase.
    const float x = filter.Low(a.Saw(hz * Cents(-14.0f)) + b.Saw(hz * Cents(14.0f)));
    return std::tanh(0.6f * x + 0.7f * sub.Sine(hz)) * env(t, hold);
  });
}

Mono PluckBass(float note, float hold, float brightness) {
  Oscillator osc, sub;
  Svf filter;
  const Adsr env{0.003f, 0.25f, 0.6f, 0.06f};
  const double hz = NoteHz(note);
  return Render(env.Length(hold), [&](float t) {
    filter.Set(200.0f + 2500.0f * brightness * Decay(t, 0.12f), 1.5f);
    return (filter.Low(osc.Square(hz, 0.4)) * 0.8f + 0.5f * sub.Sine(hz)) * env(t, hold);
  });
}

Stereo Pad(const Notes& notes, float hold, const PadTone& tone) {
  const Adsr env{tone.attack, 1.0f, 0.85f, tone.release};
  const size_t frames = Seconds(env.Length(hold));
  Stereo out(frames);
  // Three oscillators per note, indexed n * 3 + v, so each voice keeps its own phase across
  // frames.
  std::vector<Oscillator> osc(notes.size() * 3);
  Svf low_l, low_r, f1_l, f1_r, f2_l, f2_r;
  low_l.Set(tone.cutoff, 0.8f);
  low_r.Set(tone.cutoff, 0.8f);
  for (Svf* f : {&f1_l, &f1_r}) f->Set(730.0f, 5.0f);
  for (Svf* f : {&f2_l, &f2_r}) f->Set(1150.0f, 6.0f);
  const float spread[3] = {-1.0f, 0.0f, 1.0f};
  for (size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float l = 0.0f, r = 0.0f;
    for (size_t n = 0; n < notes.size(); ++n) {
      const double hz = NoteHz(notes[n]);
      for (int v = 0; v < 3; ++v) {
        Oscillator& o = osc[n * 3 + v];
        const double f = hz * Cents(spread[v] * tone.detune);
        const float x = tone.wave > 0.0f ? (1.0f - tone.wave) * o.Saw(f) + tone.wave * o.Triangle(f) : o.Saw(f);
        // Outer voices lean left and right for width.
        l += x * (1.0f - 0.5f * spread[v]);
        // Spread −1 gives gains 1.5 left and 0.5 right, the centre voice 1 on both sides, and +1
        // the mirror.
        r += x * (1.0f + 0.5f * spread[v]);
      }
    }
    // Dividing by the voice count keeps a five-note chord near the level of a single note.
    const float g = env(t, hold) / (notes.size() * 3.0f);
    // The vowel path replaces the low pass with two band passes at 730 and 1150 Hz.
    if (tone.vowel) {
      out.l[i] = (f1_l.Band(l) + 0.7f * f2_l.Band(l)) * g;
      out.r[i] = (f1_r.Band(r) + 0.7f * f2_r.Band(r)) * g;
    } else {
      out.l[i] = low_l.Low(l) * g;
      out.r[i] = low_r.Low(r) * g;
    }
  }
  return out;
}

Stereo Supersaw(const Notes& notes, float hold, float cutoff) {
  const Adsr env{0.01f, 0.3f, 0.8f, 0.25f};
  const size_t frames = Seconds(env.Length(hold));
  Stereo out(frames);
  constexpr int kVoices = 5;
  const float cents[kVoices] = {-22.0f, -9.0f, 0.0f, 11.0f, 19.0f};
  std::vector<Oscillator> osc;
  for (size_t n = 0; n < notes.size() * kVoices; ++n) osc.emplace_back(0.137 * n);
  Svf low_l, low_r, high_l, high_r;
  for (Svf* f : {&low_l, &low_r}) f->Set(cutoff, 0.7f);
  for (Svf* f : {&high_l, &high_r}) f->Set(180.0f, 0.7f);
  for (size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float l = 0.0f, r = 0.0f;
    for (size_t n = 0; n < notes.size(); ++n) {
      const double hz = NoteHz(notes[n]);
      for (int v = 0; v < kVoices; ++v) {
        const float x = osc[n * kVoices + v].Saw(hz * Cents(cents[v]));
        (v % 2 ? l : r) += x;
        if (v == 2) l += x;
      }
    }
    const float g = env(t, hold) / (notes.size() * 3.0f);
    // The 180 Hz high pass thins the low end before the envelope gain.
    out.l[i] = high_l.High(low_l.Low(l)) * g;
    out.r[i] = high_r.High(low_r.Low(r)) * g;
  }
  return out;
}

Mono Stab(const Notes& notes, float length, float cutoff) {
  std::vector<Oscillator> osc(notes.size());
  Svf filter;
  return Render(length, [&](float t) {
    float x = 0.0f;
    for (size_t n = 0; n < notes.size(); ++n) x += osc[n].Saw(NoteHz(notes[n]));
    // The cutoff falls from its full value toward 40% of it as the decay runs out.
    filter.Set(cutoff * (0.4f + 0.6f * Decay(t, length * 0.5f)), 1.2f);
    return filter.Low(x / notes.size()) * Pluck(t, 0.003f, length);
  });
}

Mono Lead(float note, float hold, float brightness, float vibrato) {
  Oscillator a, b, lfo;
  Svf filter;
  const Adsr env{0.01f, 0.3f, 0.75f, 0.25f};
  const double hz = NoteHz(note);
  return Render(env.Length(hold), [&](float t) {
    // Vibrato fades in from 0.15 s to 0.45 s; at 0.3 s it is at half depth, reaching ±25 cents
    // when full.
    const float depth = vibrato * std::clamp((t - 0.15f) / 0.3f, 0.0f, 1.0f);
    const double f = hz * Cents(depth * 25.0f * lfo.Sine(5.5));
    filter.Set(600.0f + 4000.0f * brightness * (0.5f + 0.5f * Decay(t, 0.4f)), 1.3f);
    return filter.Low(0.6f * a.Saw(f) + 0.4f * b.Square(f * Cents(7.0f), 0.5)) * env(t, hold);
  });
}

Mono SawPluck(float note, float length, float brightness) {
  Oscillator a, b;
  Svf filter;
  const double hz = NoteHz(note);
  return Render(length, [&](float t) {
    filter.Set(300.0f + 6000.0f * brightness * Decay(t, 0.15f), 1.6f);
    return filter.Low(a.Saw(hz) + 0.5f * b.Square(hz * 1.003, 0.5)) * Pluck(t, 0.002f, length) * 0.6f;
  });
}

Mono Bell(float note, float length, float ratio) {
  Oscillator carrier, mod;
  const double hz = NoteHz(note);
  return Render(length, [&](float t) {
    const float index = 2.5f * Decay(t, length * 0.4f);
    // The modulator swings the carrier's frequency by up to 2.5 times its pitch at the start, and
    // the index dies away so the tail turns purer.
    return carrier.Sine(hz * (1.0 + index * mod.Sine(hz * ratio))) * Pluck(t, 0.002f, length);
  });
}

Mono Flute(float note, float hold) {
  Oscillator tone, octave, lfo;
  // Seeded from the note, e.g. 74 gives 7400, so each pitch's breath noise is the same on every
  // run.
  Rng rng(static_cast<uint64_t>(note * 100));
  Svf breath;
  const double hz = NoteHz(note);
  breath.Set(static_cast<float>(hz) * 2.0f, 3.0f);
  const Adsr env{0.08f, 0.3f, 0.8f, 0.2f};
  return Render(env.Length(hold), [&](float t) {
    const double f = hz * Cents(12.0f * std::min(t / 0.4f, 1.0f) * lfo.Sine(5.0));
    const float x = tone.Sine(f) + 0.25f * octave.Sine(f * 2.0) + 0.8f * breath.Band(rng.Bipolar());
    return x * env(t, hold);
  });
}

Mono Ping(float note, float length) {
  Oscillator osc, wobble;
  const double hz = NoteHz(note);
  return Render(length, [&](float t) {
    return osc.Sine(hz * Cents(8.0f * wobble.Sine(3.0))) * Pluck(t, 0.004f, length);
  });
}

Mono Riser(float seconds, uint64_t seed) {
  Rng rng(seed);
  Svf band;
  return Render(seconds, [&](float t) {
    band.Set(Glide(t, seconds, 300.0f, 9000.0f), 2.5f);
    const float x = t / seconds;
    // Squaring the elapsed fraction keeps the noise quiet early and swells it sharply near the
    // end.
    return band.Band(rng.Bipolar()) * x * x * 2.5f;
  });
}

}  // namespace music
