#pragma once
// Whole races run headless with the game's own rules and pilots: no window,
// no sound device, a fake clock moved one fixed update at a time and the
// gameplay random stream seeded per race, so a seed replays the same race.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/racesim/sim_options.h"
#include "tools/racesim/steady_driver.h"

namespace racesim {

struct ShipResult {
  int id = 0;
  std::string name;
  int position = 0;    // final ranking
  int laps = 0;        // laps completed
  int finishTime = 0;  // ms from the start; 0 when not finished
  int bestLap = 0;     // ms; 0 when no lap was completed
  double damage = 0;
  int pitStops = 0;
  bool player = false;  // flown by the steady stand-in player
  bool stuck = false;  // no checkpoint progress for 30 s of game time
  int stuckX = 0, stuckY = 0;  // where it was when found stuck
  int stuckLap = 0, stuckLine = 0;  // its laps and checkpoint line then
};

struct RaceOutcome {
  std::vector<ShipResult> ships;  // in finishing order
  int updates = 0;
  int weaponsFired = 0;  // shots, mines and bombs launched
  int gameMs = 0;
  bool anyStuck = false;
};

// A ship that makes no checkpoint progress for this long is stuck.
constexpr int kStuckMs = 30000;

struct BenchRate {
  double wall = 0;
  double cpu = 0;
};

class Simulator {
public:
  Simulator();
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Reads the tuning constants from dataDir (which becomes the working
  // folder), installs the starting database in a temporary folder and makes
  // the track object and the twelve ships. False with a reason otherwise.
  bool Prepare(const std::string& dataDir, std::string& error);

  // One race of options' track, laps, difficulty and type, every ship flown
  // by the computer pilot. A race ends when every ship's race is over or
  // stuck, or after a generous cap of game time.
  RaceOutcome Run(const SimOptions& options, uint64_t seed, std::string& error);

  // Fixed updates of a 12-ship race run per wall-clock second and per
  // second of the process's CPU time, over at least `seconds` of measuring;
  // zeros when the race cannot start.
  BenchRate UpdatesPerSecond(const std::string& track, double seconds, std::string& error);

  // Called after every fixed update of Run, to watch a race as it goes.
  void OnStep(std::function<void()> watcher) { watcher_ = std::move(watcher); }

private:
  bool StartRace(const SimOptions& options, uint64_t seed, std::string& error);
  // One fixed update; the number of weapons the ships launched in it.
  int Step();

  std::function<void()> watcher_;
  std::string tempDir_;
  int64_t now_ = 0;
  bool steadyPlayer_ = false;
  SteadyDriver driver_;
};

}  // namespace racesim
