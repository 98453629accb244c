#pragma once
// Whole races run headless with the game's own rules and pilots: no window,
// no sound device, the race clock moved one fixed update at a time and the
// gameplay random stream seeded per race, so a seed replays the same race,
// and a recorded run plays it again exactly.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "race/race_events.h"
#include "race/race_world.h"
#include "race/run_file.h"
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
  // Still racing, and not stuck, when the race ended: at the cap of game time
  // or at the end of a replayed run.
  bool capped = false;
  int stuckX = 0, stuckY = 0;  // where it was when found stuck
  int stuckLap = 0, stuckLine = 0;  // its laps and checkpoint line then
};

struct RaceOutcome {
  std::vector<ShipResult> ships;  // in finishing order
  int updates = 0;
  int weaponsFired = 0;  // shots, mines and bombs launched
  int bombBlasts = 0;
  int droppersInBlast = 0;  // blasts whose dropper stood inside the radius
  // The player's race (all 0 without a player): how often its place on the
  // race display changed; how often it passed, or was passed by, a racing
  // ship for good (one got a ship length ahead along the lap where the
  // other had been a ship length ahead); and how often a ship ahead of it
  // was wrecked. Place changes well beyond the last two are flicker.
  int placeChanges = 0;
  int overtakes = 0;
  int wrecksAhead = 0;
  int gameMs = 0;
  bool anyStuck = false;
  TRunFile run;  // the race's start and the player's controls: plays it again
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

  // A recorded run played back: its start, then exactly its updates on its
  // controls. The outcome equals the recorded race's. Nothing, with a
  // reason, when the run was made at another update rate or its track
  // cannot be loaded.
  // untilPlayerIsDone stops the replay once the player's race is over
  // (finished or wrecked): all a check of the player's times needs.
  RaceOutcome Replay(const TRunFile& run, std::string& error, bool untilPlayerIsDone = false);

  // Fixed updates of a 12-ship race run per wall-clock second and per
  // second of the process's CPU time, over at least `seconds` of measuring;
  // zeros when the race cannot start.
  BenchRate UpdatesPerSecond(const std::string& track, double seconds, std::string& error);

  // The race being run, to watch it as it goes (or, once StartRace has set
  // it up, to step it in a loop of one's own).
  TRaceWorld& World() { return world_; }
  // Called after every fixed update of Run, to watch a race as it goes.
  void OnStep(std::function<void()> watcher) { watcher_ = std::move(watcher); }

  // The start of a race of options' settings on that seed, at the current
  // update rate.
  static TRunStart StartOf(const SimOptions& options, uint64_t seed);
  // Sets the race up on its grid, waiting for the countdown, for Step
  // to run (Run and Replay do it themselves). False with a reason when the
  // track cannot be loaded.
  bool StartRace(const TRunStart& start, std::string& error);

private:
  // Runs a started race: on `playback`'s controls for exactly its updates,
  // else with the steady player (when the start has one) until every ship's
  // race is over or stuck, or the cap.
  RaceOutcome Race(const TRunStart& start, const std::vector<TShipControls>* playback,
                   bool untilPlayerIsDone = false);
  // One fixed update on the player's controls; what happened in it.
  TRaceEvents Step(const TShipControls& player);

  // A race of its own, not the game's: several simulators may run at once.
  TRaceWorld world_;
  std::function<void()> watcher_;
  // The content of the track the race was last started on.
  TTrackDigest loadedDigest_{};
  std::string tempDir_;
  SteadyDriver driver_;
};

}  // namespace racesim
