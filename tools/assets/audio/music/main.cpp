// Renders the tunes into <data folder>/Inc/Music; with extra arguments only
// the named tunes (file names without .ogg).
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "synth/ogg_writer.h"
#include "tunes.h"

namespace {

// name serves both as the output file name without its extension and as the key matched against
// command-line arguments.
struct Tune {
  const char* name;
  synth::Stereo (*render)();
};

// Tunes render in this order, each one only when selected.
constexpr Tune kTunes[] = {
    {"Searching_For_M", music::SearchingForM}, {"Call_To_Ancestors", music::CallToAncestors},
    {"Freespace", music::Freespace},           {"Fusion_Drive", music::FusionDrive},
    {"8th_Day", music::EighthDay},             {"Ripple_Wire", music::RippleWire},
    {"Life_In_A_Tube", music::LifeInATube},    {"Trailblazer", music::Trailblazer},
    {"Bass_Culture", music::BassCulture},
};

// Stereo at quality 0.3 keeps all nine tunes near 10 MB inside the executable.
constexpr float kQuality = 0.3f;

}  // namespace

int main(int argc, char** argv) {
  // The data folder is required; without it the program prints usage and exits with 2.
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <data folder> [tune...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Inc" / "Music";
  // Holds every argument after the folder, and an empty list selects every tune.
  const std::vector<std::string> only(argv + 2, argv + argc);
  try {
    std::filesystem::create_directories(folder);
    for (const Tune& tune : kTunes) {
      // Names must match exactly, and an unknown name matches nothing, silently.
      if (!only.empty() && std::find(only.begin(), only.end(), tune.name) == only.end()) continue;
      const synth::Stereo audio = tune.render();
      synth::WriteOgg((folder / (std::string(tune.name) + ".ogg")).string(), audio, kQuality);
      // The printed length is the buffer size divided by kRate.
      std::printf("Inc/Music/%s.ogg %.1f s\n", tune.name, static_cast<double>(audio.size()) / synth::kRate);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
