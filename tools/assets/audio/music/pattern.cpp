/*
 * Parses the drum-line and melody notations into event lists and places them in a Mixer. Hits and
 * Melody only parse. PlayHits and PlayMelody run those parsers and hand each event to Mixer::Add,
 * at the position song.At gives for the bar and step.
 */
#include "pattern.h"

#include <sstream>
#include <string>

namespace music {

std::vector<Hit> Hits(std::string_view line) {
  std::vector<Hit> hits;
  for (size_t i = 0; i < line.size(); ++i) {
    // Any character other than 'x' or 'o' is a rest, so ".x.o" yields step 1 at 1.0 and step 3 at
    // 0.5.
    if (line[i] == 'x') hits.push_back({static_cast<int>(i), 1.0f});
    if (line[i] == 'o') hits.push_back({static_cast<int>(i), 0.5f});
  }
  return hits;
}

std::vector<Note> Melody(std::string_view line, float root) {
  std::vector<Note> notes;
  std::istringstream tokens{std::string(line)};
  std::string token;
  bool holding = false;
  // Every token takes one step, '-' and '.' included.
  for (int step = 0; tokens >> token; ++step) {
    if (token == "-") {
      // A '-' after a rest or at the start is dropped: "0 - . - 3" gives a note at step 0 of
      // length 2 and another at step 4.
      if (holding) ++notes.back().length;
    } else if (token == ".") {
      holding = false;
    } else {
      // std::stof throws on a token that does not start with a number.
      notes.push_back({step, 1, root + std::stof(token)});
      holding = true;
    }
  }
  return notes;
}

void PlayHits(Mixer& mix, const Song& song, int bar, std::string_view line, const synth::Mono& sound,
              const Send& send, double swing) {
  for (const Hit& h : Hits(line)) {
    Send s = send;
    s.gain *= h.velocity;
    // Only odd steps swing, so step 3 with swing 0.15 lands at 3.15.
    mix.Add(sound, song.At(bar, h.step + (h.step % 2 ? swing : 0.0)), s);
  }
}

void PlayMelody(Mixer& mix, const Song& song, int bar, const std::vector<Note>& notes, const Voice& voice,
                const Send& send) {
  for (const Note& n : notes) mix.Add(voice(n.pitch, song.Seconds(n.length)), song.At(bar, n.step), send);
}

}  // namespace music
