// Renders every sound effect into the data folder given as the argument.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "effects.h"
#include "synth/level.h"
#include "synth/ogg_writer.h"

namespace {

using synth::Mono;

// Loudness of the loudest 100 ms per kind of sound. Engine loops run for every
// ship at once, so they sit well below the one-shots; menu sounds are gentle.
struct Level {
  // Targets handed to Normalise: loudness in dB RMS and the peak ceiling in dB.
  float rms_db, peak_db;
};
constexpr Level kOneShot{-12.0f, -2.0f};
constexpr Level kBlast{-10.0f, -2.0f};
constexpr Level kLoop{-19.0f, -3.0f};
constexpr Level kMenu{-20.0f, -3.0f};

// One output file: path under the data folder, the function that renders it, its level, and
// whether it loops.
struct Effect {
  const char* path;
  std::function<Mono()> make;
  Level level;
  bool loop;
};

// Built once on the first call and then shared; its order sets the order of rendering and of the
// printed paths.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"Media/Sounds/Boost.ogg", sfx::Boost, kOneShot, false},
      {"Media/Sounds/WeaponPickUp.ogg", sfx::WeaponPickUp, kOneShot, false},
      {"Media/Sounds/Recharge.ogg", sfx::Recharge, kLoop, true},
      {"Media/Sounds/Thrust.ogg", sfx::Thrust, kLoop, true},
      {"Media/Sounds/Grid.ogg", sfx::Grid, kLoop, true},
      {"Media/Sounds/Explosion_Small.ogg", [] { return sfx::Explosion(0.7f, 0.1f, 51); }, kOneShot, false},
      {"Media/Sounds/Explosion_Medium.ogg", [] { return sfx::Explosion(1.4f, 0.5f, 52); }, kBlast, false},
      {"Media/Sounds/Explosion_Large.ogg", [] { return sfx::Explosion(2.8f, 1.0f, 53); }, kBlast, false},
      {"Media/Sounds/Crash_Ship.ogg", sfx::CrashShip, kOneShot, false},
      {"Media/Sounds/Crash_Wall.ogg", sfx::CrashWall, kOneShot, false},
      {"Media/Sounds/Laser.ogg", sfx::Laser, kOneShot, false},
      {"Media/Sounds/Plasma.ogg", sfx::Plasma, kOneShot, false},
      {"Media/Sounds/Mine.ogg", sfx::Mine, kOneShot, false},
      {"Media/Sounds/Missile.ogg", sfx::Missile, kOneShot, false},
      {"Media/Sounds/Cannon.ogg", sfx::Cannon, kOneShot, false},
      {"Media/Sounds/Bomb.ogg", sfx::Bomb, kOneShot, false},
      {"Media/Sounds/Ricochet.ogg", sfx::Ricochet, kOneShot, false},
      {"Media/Sounds/Shield.ogg", sfx::Shield, kOneShot, false},
      {"Skin/Sounds/Click.ogg", sfx::Click, kMenu, false},
      {"Skin/Sounds/Open.ogg", sfx::Open, kMenu, false},
  };
  return effects;
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the data folder; otherwise usage is printed and the exit code is 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path data = argv[1];
  try {
    for (const Effect& e : Effects()) {
      // Any exception ends the run with exit code 1, leaving the files already written in place.
      Mono sound = e.make();
      // A loop's ends meet each other, so fading them would cut a gap.
      if (!e.loop) synth::FadeEdges(sound, 0.001f, 0.01f);
      // Levels are set after the edge fades, so the fades do not lower the measured loudness.
      synth::Normalise(sound, e.level.rms_db, e.level.peak_db);
      const std::filesystem::path out = data / e.path;
      // Creates missing folders such as Media/Sounds or Skin/Sounds before writing.
      std::filesystem::create_directories(out.parent_path());
      synth::WriteOgg(out.string(), sound, 0.4f);
      // Each path is printed only after its file has been written.
      std::printf("%s\n", e.path);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
