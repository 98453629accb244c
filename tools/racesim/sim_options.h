#pragma once
// racesim's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace racesim {

struct SimOptions {
  std::string track = "Lazcon";
  int laps = 3;
  int difficulty = 2;  // 1 easy, 2 normal, 3 hard
  int raceType = 1;    // 1 race, 3 eliminator, 4 survival
  uint64_t seed = 1;
  int races = 1;
  bool steadyPlayer = false;  // ship 1 flown by the steady stand-in player
  bool weapons = true;        // weapon pads give weapons, as in the game
  bool bench = false;
  std::string recordPath;  // the race's run is written here
  std::string replayPath;  // a run read from here is played instead of a race
  std::string dataDir;  // empty: the data folder the build knows
};

struct ParseResult {
  std::optional<SimOptions> options;  // none on a bad command line
  std::string error;                  // what was wrong
};

ParseResult ParseSimOptions(const std::vector<std::string>& args);

// The usage text printed with a bad command line.
std::string Usage();

}  // namespace racesim
