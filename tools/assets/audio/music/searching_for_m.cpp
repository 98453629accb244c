// Searching For M, the title tune: slow D minor chords drifting under sonar
// pings and a questioning bell line; a soft half-time beat comes and goes.
#include "drums.h"
#include "pattern.h"
#include "synths.h"
#include "tunes.h"

namespace music {

using namespace synth;

Stereo SearchingForM() {
  // Song's constructor throws unless a sixteenth at this tempo is a whole number of samples, so 98
  // bpm must divide fifteen times the sample rate; the 40 bars fix the loop length.
  const Song song(98, 40);
  Mixer mix(song);
  //                       phrase: 0123456789
  constexpr const char* kPings  = "xxx..xxxxx";
  // Part reads one character per four-bar phrase by default, so these ten-character plans span
  // exactly the 40 bars; bar 13, for example, reads index 3, which is '.', so the bells rest
  // there.
  constexpr const char* kBells  = ".xx..xxx.x";
  constexpr const char* kSub    = "..xxx.xxx.";
  constexpr const char* kBeat   = "...xx..xx.";
  constexpr const char* kArp    = "....xx..xx";
  // Dm9, Bbmaj7, Gm9, A7sus4: two bars each.
  const Notes chords[4] = {{50, 53, 57, 60, 64}, {46, 50, 53, 57, 62}, {43, 46, 50, 53, 57}, {45, 50, 52, 55, 59}};
  // Each root is the MIDI note twelve below the first note of its chord, e.g. 50 becomes 38.
  const float bass[4] = {38, 34, 31, 33};
  // The 64 tokens span one four-bar phrase, which is why the line is started only when bar % 4 is
  // 0.
  const auto bell_line = Melody(
      "7 - - - 5 - 3 - 2 - - - - - . . 0 - - - 2 - 3 - 5 - - - 10 - - - "
      "9 - - - 7 - 5 - 3 - - - 2 - - - 0 - - - - - - - . . . . . . . .",
      74.0f);

  const Mono kick = Kick({110.0f, 45.0f, 0.06f, 0.6f, 0.1f, 1.2f});
  const Mono shaker = Shaker(0.09f, 5), clave = Clave(1900.0f);
  const Mono ping = Ping(81.0f, 2.5f), ping_low = Ping(76.0f, 2.5f);
  // Two-second attack, three-second release, 1400 Hz cutoff, 10 cents between voices, no vowel,
  // and a 0.6 blend toward triangle for a softer tone.
  const PadTone pad{2.0f, 3.0f, 1400.0f, 10.0f, false, 0.6f};

  for (int bar = 0; bar < song.bars; ++bar) {
    // Chords change every two bars and cycle every eight: bar 5 gives (5 / 2) % 4 = 2, the Gm9.
    const int chord = (bar / 2) % 4;
    // Started only on even bars and held for 30 of the chord's 32 steps, so the long release
    // overlaps the next chord.
    if (bar % 2 == 0) mix.Add(Pad(chords[chord], song.Seconds(30), pad), song.At(bar, 0), {0.55f, 0.0f, 0.6f});
    if (Part(kPings, bar) != '.')
      mix.Add(bar % 2 ? ping_low : ping, song.At(bar, bar % 4 == 3 ? 6 : 0), {0.22f, bar % 2 ? -0.6f : 0.6f, 0.4f, 0.6f});
    if (Part(kBells, bar) != '.' && bar % 4 == 0)
      PlayMelody(mix, song, bar, bell_line, [](float p, float) { return Bell(p, 2.2f, 3.5f); },
                 {0.25f, 0.2f, 0.5f, 0.45f});
    if (Part(kSub, bar) != '.' && bar % 2 == 0)
      mix.Add(SubBass(bass[chord], song.Seconds(30)), song.At(bar, 0), {0.5f});
    if (Part(kBeat, bar) != '.') {
      PlayHits(mix, song, bar, "x.........x.....", kick, {0.7f});
      PlayHits(mix, song, bar, "..x.o.x.o.x.x.oo", shaker, {0.18f, 0.4f, 0.2f}, 0.3);
      PlayHits(mix, song, bar, "....x.......x..o", clave, {0.12f, -0.3f, 0.5f, 0.3f});
    }
    if (Part(kArp, bar) != '.') {
      const Notes& c = chords[chord];
      // With five chord notes the index (s / 2 * 3) % 5 walks 0, 3, 1, 4, 2, 0, 3, 1 over the
      // eight eighths, an octave up, alternating left and right.
      for (int s = 0; s < 16; s += 2)
        mix.Add(SawPluck(c[(s / 2 * 3) % c.size()] + 12.0f, 0.5f, 0.25f), song.At(bar, s),
                {0.12f, s % 4 ? 0.5f : -0.5f, 0.3f, 0.5f});
    }
  }
  Master master;
  master.reverb = {0.92f, 0.55f, 0.03f};
  // Six sixteenths at 98 bpm is 6 × 15 / 98, about 0.92 s between echoes.
  master.echo_steps = 6;
  master.echo_feedback = 0.55f;
  master.echo_tone = 2500.0f;
  master.rms_db = -17.0f;
  // Finish folds the reverb and echo tail onto the loop's start before setting the level.
  return mix.Finish(master);
}

}  // namespace music
