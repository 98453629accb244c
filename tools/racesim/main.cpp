// racesim: runs whole races headless and prints how every ship fared.
// Exit status 0 when no ship got stuck, 1 when one did, 2 for a bad command
// line or data that cannot be read.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "race/run_file.h"
#include "tools/racesim/race_sim.h"
#include "tools/racesim/sim_options.h"
#include "tools/racesim/sim_report.h"

// Parses the command line and prepares one Simulator on the data folder, then takes one of three
// paths: a benchmark that prints update rates, a replay of a recorded run file, or a series of
// seeded races. Each race or replay is printed with FormatRace, and the whole set with
// FormatSummary. An outcome with no ships means the simulator failed, and its error text is
// printed. The exit status is 2 for bad options or unreadable data, 1 when any ship got stuck, and
// 0 otherwise.
int main(int argc, char** argv) {
  const racesim::ParseResult parsed = racesim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "racesim: %s\n%s", parsed.error.c_str(), racesim::Usage().c_str());
    return 2;
  }
  const racesim::SimOptions& options = *parsed.options;
  racesim::Simulator sim;
  std::string error;
  // With no --data given, the folder falls back to QUORBIT_DATA_DIR; Prepare also makes it the
  // working directory.
  if (!sim.Prepare(options.dataDir.empty() ? QUORBIT_DATA_DIR : options.dataDir, error)) {
    std::fprintf(stderr, "racesim: %s\n", error.c_str());
    return 2;
  }
  if (options.bench) {
    // Three seconds is the least measuring time; a wall rate of zero is how UpdatesPerSecond
    // reports a race that cannot start.
    const racesim::BenchRate rate = sim.UpdatesPerSecond(options.track, 3.0, error);
    if (rate.wall <= 0) {
      std::fprintf(stderr, "racesim: %s\n", error.c_str());
      return 2;
    }
    // Per CPU second too: on a busy machine the wall-clock rate says more
    // about the other programs than about the simulation.
    std::printf("%.0f updates/s (%.0f per CPU second)\n", rate.wall, rate.cpu);
    return 0;
  }
  if (!options.replayPath.empty()) {
    const auto bytes = plat::ReadBinaryFile(options.replayPath);
    if (!bytes) {
      std::fprintf(stderr, "racesim: cannot read %s\n", options.replayPath.c_str());
      return 2;
    }
    const std::optional<TRunFile> run = DecodeRun(*bytes, error);
    if (!run) {
      std::fprintf(stderr, "racesim: %s: %s\n", options.replayPath.c_str(), error.c_str());
      return 2;
    }
    const racesim::RaceOutcome outcome = sim.Replay(*run, error);
    if (outcome.ships.empty()) {
      std::fprintf(stderr, "racesim: %s\n", error.c_str());
      return 2;
    }
    // A replay is numbered race 1 and is labelled with the seed stored in the run, not with
    // --seed.
    std::fputs(racesim::FormatRace(outcome, 1, run->start.seed).c_str(), stdout);
    std::fputs(racesim::FormatSummary({outcome}).c_str(), stdout);
    return outcome.anyStuck ? 1 : 0;
  }
  std::vector<racesim::RaceOutcome> outcomes;
  bool anyStuck = false;
  for (int race = 0; race < options.races; ++race) {
    // Seeds run on from the given one: --seed 7 --races 3 races seeds 7, 8 and 9, so any one of
    // them can be raced again with --seed 8 --races 1.
    const uint64_t seed = options.seed + static_cast<uint64_t>(race);
    racesim::RaceOutcome outcome = sim.Run(options, seed, error);
    if (outcome.ships.empty()) {
      std::fprintf(stderr, "racesim: %s\n", error.c_str());
      return 2;
    }
    std::fputs(racesim::FormatRace(outcome, race + 1, seed).c_str(), stdout);
    anyStuck = anyStuck || outcome.anyStuck;
    // The parser allows --record only with a single race, so the file is written once; a failed
    // write ends with status 2 even though the race itself ran.
    if (!options.recordPath.empty() && !plat::WriteBinaryFile(options.recordPath, EncodeRun(outcome.run))) {
      std::fprintf(stderr, "racesim: cannot write %s\n", options.recordPath.c_str());
      return 2;
    }
    outcomes.push_back(std::move(outcome));
  }
  std::fputs(racesim::FormatSummary(outcomes).c_str(), stdout);
  return anyStuck ? 1 : 0;
}
