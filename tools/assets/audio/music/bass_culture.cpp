// Bass Culture: drum and bass at 175 bpm. A rolling break, a growling reese
// bass over a deep sub, and dub chords echoing in between.
#include "drums.h"
#include "pattern.h"
#include "synths.h"
#include "tunes.h"

namespace music {

using namespace synth;

Stereo BassCulture() {
  const Song song(175, 72);
  Mixer mix(song);
  //                       phrase: 0123456789abcdefgh
  constexpr const char* kBreak  = "..xxxxxx...xxxxxxx";
  constexpr const char* kHats   = ".xxxxxxx...xxxxxxx";
  constexpr const char* kReese  = "...xxxxx....xxxxxx";
  constexpr const char* kStabs  = "xx..xxx.xx..xxx.xx";
  constexpr const char* kPad    = "xxx.....xxxx......";
  // Fm, Fm, Db, Eb: four bars each.
  const float roots[4] = {29, 29, 25, 27};
  // Chords are MIDI notes, and each roots entry sits two octaves under its chord's lowest note (29
  // + 24 = 53, 25 + 24 = 49). The reese at root + 12 therefore sits one octave under the chord.
  const Notes chords[4] = {{53, 56, 60, 63}, {53, 56, 60, 65}, {49, 53, 56, 60}, {51, 55, 58, 63}};

  const Mono kick = Kick({150.0f, 45.0f, 0.04f, 0.4f, 0.35f, 2.0f});
  const Mono snare = Snare(200.0f, 0.22f, 0.8f, 40);
  const Mono hat = Hat(0.04f, 0.8f), ride = Hat(0.5f, 0.2f);
  const Mono shaker = Shaker(0.06f, 41);
  const PadTone pad{2.5f, 3.0f, 1000.0f, 15.0f, false, 0.4f};

  for (int bar = 0; bar < song.bars; ++bar) {
    // The chord advances every four bars and the cycle repeats every sixteen: bar 5 gives chord 1,
    // and bar 17 wraps back to chord 0.
    const int chord = (bar / 4) % 4;
    const Notes& c = chords[chord];
    if (Part(kBreak, bar) != '.') {
      // Odd bars add a kick on step 2, so the kick pattern alternates over two bars.
      PlayHits(mix, song, bar, bar % 2 ? "x.x.......x....." : "x.........x.....", kick, {0.9f});
      PlayHits(mix, song, bar, "....x.......x...", snare, {0.55f, 0.05f, 0.2f});
      // Only the last bar of every four gets the extra ghost snares, and 'o' hits play at half the
      // given gain.
      PlayHits(mix, song, bar, bar % 4 == 3 ? "......o..o.o..oo" : "......o..o......", snare, {0.35f, -0.1f, 0.1f});
    }
    if (Part(kHats, bar) != '.') {
      PlayHits(mix, song, bar, "x.x.x.x.x.x.x.x.", hat, {0.13f, 0.35f});
      PlayHits(mix, song, bar, "oxoxoxoxoxoxoxox", shaker, {0.1f, -0.4f});
      PlayHits(mix, song, bar, "x.......x.......", ride, {0.08f, 0.5f, 0.2f});
    }
    if (Part(kReese, bar) != '.') {
      const float root = roots[chord];
      // Two one-bar lines alternate. The numbers are semitones above root + 12, so 7 is a fifth
      // and 3 a minor third.
      const auto line = bar % 2 ? Melody("0 - - - - - - - . . 3 - - - 1 -", root + 12.0f)
                                : Melody("0 - - - - - . . 0 - - 7 - - - -", root + 12.0f);
      PlayMelody(mix, song, bar, line, [](float p, float h) { return ReeseBass(p, h, 900.0f); }, {0.3f});
      // This doubles the same line, with SubBass given the pitch minus 12, which puts it on the
      // bare root under the reese.
      PlayMelody(mix, song, bar, line, [](float p, float h) { return SubBass(p - 12.0f, h); }, {0.45f});
    }
    if (Part(kStabs, bar) != '.')
      PlayHits(mix, song, bar, bar % 2 ? ".......x........" : "..x.............", Stab(c, 0.3f, 1800.0f),
               {0.3f, 0.3f, 0.3f, 0.9f});
    // Only the first bar of each chord starts a pad, so one pad sounds per four-bar chord.
    if (Part(kPad, bar) != '.' && bar % 4 == 0)
      mix.Add(Pad(c, song.Seconds(62), pad), song.At(bar, 0), {0.45f, 0.0f, 0.6f});
  }
  // Bars 4 and 40 fall four bars before bars 8 and 44, where kBreak changes from '.' to 'x' at
  // four bars per character.
  mix.Add(Riser(song.Seconds(64), 42), song.At(4, 0), {0.2f, 0.0f, 0.3f});
  mix.Add(Riser(song.Seconds(64), 43), song.At(40, 0), {0.2f, 0.0f, 0.3f});
  Master master;
  master.reverb = {0.75f, 0.5f, 0.015f};
  master.echo_steps = 3;
  master.echo_feedback = 0.55f;
  master.echo_tone = 2500.0f;
  return mix.Finish(master);
}

}  // namespace music
