/*
 * Drives whole races headless on a world of its own. Prepare runs once: it enters the data folder,
 * installs the starting database in a fresh temporary folder, and creates the twelve ships and the
 * track object. StartRace then resets that same world for each race from a TRunStart, and Race
 * steps it until the race ends, recording every update's controls so the run can be played again.
 * Progress, stuck ships, pit stops, weapon events and the player's changes of place are gathered
 * on each update into a RaceOutcome.
 */
#include "tools/racesim/race_sim.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>

#include "common/geometry.h"
#include "platform/random.h"
#include "progress/ship_stats.h"
#include "progress/sqliter.h"
#include "progress/sql_values.h"
#include "progress/starting_database.h"
#include "race/car.h"
#include "race/ghost_lap.h"
#include "race/race_start.h"
#include "race/race_step.h"
#include "race/ship_tuning.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "track/track.h"
#include "track/track_digest.h"
#include "track/track_store.h"

namespace racesim {

namespace {

// Counts checkpoints so far: with 10 waylines per lap, a ship on 2 laps whose last line was 3
// gives 23. Only changes in this number matter, for stuck detection.
int Progress(const TCar& car, int checkpoints) { return car.lapscomplete * checkpoints + car.lastwayline; }

// How far a ship has come in the race, in pixels along the racing line.
double Distance(const TCar& car, const TLapMap& map) {
  return car.lapscomplete * map.Length() + map.FromStart(car.lastwayline, car.x, car.y);
}

// How far one ship must get ahead of another, along the lap, for a pass to
// count: about a ship's length.
constexpr double kPassMargin = 40;

// Watches the player's place: every change of the displayed place, and the
// passes that stick.
class PlaceWatch {
public:
  // Does nothing before the race runs (racestatus 0), once the player's race is over, or without a
  // track.
  void Update(const TRaceWorld& world, int playerId) {
    const TCarPtr player = world.ShipById(playerId);
    if (!player || world.racestatus == 0 || player->RaceIsOver() != 0 || !world.track) return;
    // lastPlace_ starts at 0, so the first place seen only sets the baseline and counts no change.
    if (lastPlace_ != 0 && player->position != lastPlace_) ++changes;
    lastPlace_ = player->position;
    const TLapMap& map = world.track->LapMap();
    const double mine = Distance(*player, map);
    for (const TCarPtr& other : world.cars) {
      if (other == player) continue;
      // Indexed by ship id, so ids must stay within 0 to 12.
      int& side = ahead_[static_cast<size_t>(other->id)];
      if (other->damage >= 100) {
        // Its wreck is a real change of place when it was ahead.
        if (side < 0) ++wrecksAhead;
        side = 2;
        continue;
      }
      // A wrecked ship (side 2) is never compared again; ships whose race is over, or that have
      // not begun a lap, are skipped and keep their last side.
      if (side == 2 || other->RaceIsOver() != 0 || other->lapscomplete < 0) continue;
      const double lead = mine - Distance(*other, map);
      // Inside the margin the side stays as it was, so ships running close together count no
      // passes: a lead going 50, then -10, then 45 counts nothing, while 50 then -45 counts one
      // overtake.
      const int now = lead > kPassMargin ? 1 : (lead < -kPassMargin ? -1 : 0);
      if (now == 0) continue;
      // A side of 0 means none recorded yet, so the first clear gap only sets it.
      if (side != 0 && now != side) ++overtakes;
      side = now;
    }
  }
  int changes = 0, overtakes = 0, wrecksAhead = 0;

private:
  int lastPlace_ = 0;
  std::array<int, 13> ahead_{};  // per ship id: 1 behind the player, -1 ahead, 2 wrecked
};

}  // namespace

Simulator::Simulator() = default;

// Closes the global database before removing the temporary folder that holds its file; removal
// errors are ignored.
Simulator::~Simulator() {
  g_Database.Close();
  if (!tempDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
  }
}

bool Simulator::Prepare(const std::string& dataDir, std::string& error) {
  // Changes the working directory of the whole process, so later relative reads of data files
  // resolve inside dataDir.
  if (chdir(dataDir.c_str()) != 0) {
    error = "cannot enter the data folder " + dataDir;
    return false;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "racesim-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so afterwards pattern holds the name of the folder it
  // created.
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder";
    return false;
  }
  tempDir_ = pattern;
  // The save folder is global, so the database and any saved tracks land in this temporary folder.
  g_SaveDir = tempDir_ + "/";
  const std::string database = g_SaveDir + "QB.db";
  if (!InstallStartingDatabase(database) || g_Database.Open(database, 1) != 0) {
    error = "cannot open the starting database";
    return false;
  }
  LoadShipTuning();
  ReadLoopTiming();

  // Ids 1 to 12 index directly into the 13-slot per-id arrays used by Race and PlaceWatch.
  for (int id = 1; id <= 12; ++id) TCar::Create(world_, 0, id, ReadShipStats(id));
  world_.track = TTrack::Create();
  if (!world_.track) {
    error = "cannot make the track (tile set missing?)";
    return false;
  }
  return true;
}

bool Simulator::StartRace(const TRunStart& start, std::string& error) {
  world_.random.Seed(start.seed);
  // The effects stream is seeded from the same seed XORed with a fixed constant, so it is also set
  // per race without starting from the gameplay stream's seed value.
  plat::FxRandom().Seed(start.seed ^ 0x9e3779b97f4a7c15ull);
  world_.type = start.racetype;
  world_.difficulty = start.difficulty;
  // The roster as the race before left it (by default ships 1 to 12, fresh):
  // its order, the grid order and each ship's last pickup carry over into a
  // race, so a seed replays the same race whatever ran before it.
  std::sort(world_.cars.begin(), world_.cars.end(), [](const TCarPtr& a, const TCarPtr& b) { return a->id < b->id; });
  for (const TCarPtr& car : world_.cars) {
    car->lastpickup = car->racefinishtime = 0;
    car->finishcrossing = 0;
  }
  if (!start.roster.empty()) {
    std::vector<TCarPtr> ordered;
    for (const TRunShip& ship : start.roster) {
      const TCarPtr car = world_.ShipById(ship.id);
      if (!car) continue;
      car->lastpickup = ship.lastpickup;
      car->racefinishtime = ship.previousfinish;
      car->finishcrossing = ship.previouscrossing;
      ordered.push_back(car);
    }
    // An id that names no ship is skipped, so a roster with unknown ids or of the wrong length
    // fails this count.
    if (ordered.size() != world_.cars.size()) {
      error = "the run's roster is not this game's twelve ships";
      return false;
    }
    world_.cars = std::move(ordered);
  }
  // Every ship is flown by the computer pilot, the player's too, unless
  // the run has a player's ship.
  driver_ = SteadyDriver();
  TCar::SetHumanRacer(world_, start.playership);
  world_.racestatus = 0;
  if (!ReadTrackByName(*world_.track, start.track)) {
    error = "cannot load track " + start.track;
    return false;
  }
  // Computed before the weapon pads are removed below. Replay compares it with the run's digest,
  // and Race stores it in the outcome's run.
  loadedDigest_ = TrackDigest(*world_.track);
  world_.laprecord = SQLGetIntWhere("laprecord", "records", "trackname", start.track);
  world_.lapholder = SQLGetStringWhere("lapholder", "records", "trackname", start.track);
  // The pilots' off-spells read the race's clock: every race starts it
  // where the run says.
  ResetRace(world_, start.startclock);
  LoadGhostLap(world_, start.track);
  if (const TCarPtr player = world_.ShipById(start.playership)) player->autopilot = start.autopilot;
  const bool lapped = start.racetype == 1 || start.racetype == 2;
  // Only types 1 and 2 take the lap count; for example, an eliminator (type 3) asked for 5 laps
  // still gets 99.
  world_.totallaps = lapped ? start.laps : 99;
  // Without weapons the weapon pads go; boost pads stay, they are part of the road.
  if (!start.weapons) std::erase_if(world_.track->l_objects, [](const TTileDataPtr& pad) { return pad->id == 1; });
  // The race waits on its grid for the countdown, as in the game.
  world_.countdown = 3;
  return true;
}

TRaceEvents Simulator::Step(const TShipControls& player) {
  // The member's name hides the global race update, hence the scope operator.
  TRaceEvents events = ::Step(world_, player);
  // The player's best lap is kept as the game keeps it.
  UpdateGhostLap(world_);
  return events;
}

TRunStart Simulator::StartOf(const SimOptions& options, uint64_t seed) {
  TRunStart start;
  start.updatespersecond = g_UpdatesPerSecond;
  start.gamespeed = g_GameSpeed;
  start.seed = seed;
  start.racetype = options.raceType;
  start.difficulty = options.difficulty;
  start.laps = options.laps;
  start.weapons = options.weapons;
  // Ship 1 is the steady player when one is asked for; 0 means no player's ship.
  start.playership = options.steadyPlayer ? 1 : 0;
  start.track = options.track;
  return start;
}

RaceOutcome Simulator::Run(const SimOptions& options, uint64_t seed, std::string& error) {
  const TRunStart start = StartOf(options, seed);
  // An empty outcome carries the failure; callers test ships.empty().
  if (!StartRace(start, error)) return {};
  return Race(start, nullptr);
}

RaceOutcome Simulator::Replay(const TRunFile& run, std::string& error, bool untilPlayerIsDone) {
  // Each stored control belongs to one fixed update, so a run is replayed only at the rate and
  // game speed it was recorded at.
  if (run.start.updatespersecond != g_UpdatesPerSecond || run.start.gamespeed != g_GameSpeed) {
    error = "the run was made at another update rate";
    return {};
  }
  if (!StartRace(run.start, error)) return {};
  // A version 1 run names no content: it is raced on whatever holds the name.
  if (run.start.rulesversion != 0 && run.start.trackdigest != loadedDigest_) {
    error = "the run was raced on other content of track " + run.start.track;
    return {};
  }
  return Race(run.start, &run.controls, untilPlayerIsDone);
}

RaceOutcome Simulator::Race(const TRunStart& start, const std::vector<TShipControls>* playback,
                            bool untilPlayerIsDone) {
  RaceOutcome outcome;
  outcome.run.start = start;
  // The recorded run names the content actually raced, whatever the start held.
  outcome.run.start.trackdigest = loadedDigest_;
  const int checkpoints = static_cast<int>(world_.track->l_waylines.size());

  struct Watch {
    int progress = 0;
    int since = 0;
    int pitting = 0;
    int pitStops = 0;
    bool stuck = false;
    int x = 0, y = 0, lap = 0, line = 0;
  };
  // Slot 0 is never used. Each ship starts from its current progress and the current clock, so
  // stuck time counts from the race start.
  std::vector<Watch> watch(13);
  for (const TCarPtr& car : world_.cars) watch[static_cast<size_t>(car->id)] = {Progress(*car, checkpoints), world_.clock};

  PlaceWatch places;
  // Ten minutes of game time per lap is far beyond any real race.
  const int capMs = 600000 * std::min(start.laps, 10);
  const int begin = world_.clock;
  const TCarPtr playersShip = world_.ShipById(start.playership);
  for (;;) {
    // Tested before each update, so the update in which the player's race ends is still run and
    // recorded.
    if (untilPlayerIsDone && playersShip && playersShip->RaceIsOver() != 0) break;
    TShipControls controls;
    if (playback) {
      // Playback ends exactly after the recorded number of updates, whatever the ships are doing.
      if (static_cast<size_t>(outcome.updates) == playback->size()) break;
      controls = (*playback)[static_cast<size_t>(outcome.updates)];
    } else if (start.playership != 0) {
      if (const TCarPtr player = world_.ShipById(start.playership)) driver_.Look(*player);
      controls = driver_.Controls();
    }
    // Every update's controls are recorded, default ones too, so a run holds exactly one entry per
    // update.
    outcome.run.controls.push_back(controls);
    const TRaceEvents events = Step(controls);
    for (const TRaceEvent& e : events) {
      if (e.kind == TRaceEventKind::kLaunch) ++outcome.weaponsFired;
      if (e.kind != TRaceEventKind::kBlast) continue;
      ++outcome.bombBlasts;
      const TCarPtr dropper = world_.ShipById(e.ship);
      // Compares the dropper's position with the blast point at the update of the blast.
      if (dropper && GetDistance(dropper->x, dropper->y, e.x, e.y) < g_ShipTuning.weaponradius_bomb) {
        ++outcome.droppersInBlast;
      }
    }
    if (start.playership != 0) places.Update(world_, start.playership);
    if (watcher_) watcher_();
    ++outcome.updates;
    bool running = false;
    for (const TCarPtr& car : world_.cars) {
      Watch& w = watch[static_cast<size_t>(car->id)];
      // Counted when pitting turns from 0 to nonzero, so one long stop counts once; finished and
      // stuck ships are still tracked.
      if (car->pitting != 0 && w.pitting == 0) ++w.pitStops;
      w.pitting = car->pitting;
      if (car->RaceIsOver() != 0 || w.stuck) continue;
      const int progress = Progress(*car, checkpoints);
      if (progress != w.progress) {
        w.progress = progress;
        w.since = world_.clock;
      } else if (world_.clock - w.since > kStuckMs) {
        w.stuck = true;
        w.x = static_cast<int>(car->x);
        w.y = static_cast<int>(car->y);
        w.lap = car->lapscomplete;
        w.line = car->lastwayline;
        continue;
      }
      running = true;
    }
    // With playback, the loop ends only when the controls run out or the player is done, never at
    // the cap.
    if (!playback && (!running || world_.clock - begin > capMs)) break;
  }
  outcome.gameMs = world_.clock - begin;
  outcome.placeChanges = places.changes;
  outcome.overtakes = places.overtakes;
  outcome.wrecksAhead = places.wrecksAhead;

  // Results follow the finishing order; position is just the index in it.
  world_.Sort(TShipOrder::kFinish);
  int position = 1;
  for (const TCarPtr& car : world_.cars) {
    const Watch& w = watch[static_cast<size_t>(car->id)];
    ShipResult r;
    r.id = car->id;
    r.name = car->name;
    r.position = position++;
    r.laps = std::max(0, car->lapscomplete);
    r.finishTime = car->racefinishtime;
    r.bestLap = car->bestlaptime;
    r.damage = car->damage;
    r.pitStops = w.pitStops;
    r.player = car->controller == 1;
    r.stuck = w.stuck;
    // Neither stuck nor over when the loop stopped.
    r.capped = !w.stuck && car->RaceIsOver() == 0;
    r.stuckX = w.stuck ? w.x : static_cast<int>(car->x);
    r.stuckY = w.stuck ? w.y : static_cast<int>(car->y);
    r.stuckLap = w.stuck ? w.lap : car->lapscomplete;
    r.stuckLine = w.stuck ? w.line : car->lastwayline;
    outcome.anyStuck = outcome.anyStuck || r.stuck;
    outcome.ships.push_back(r);
  }
  // Clears the weapons left in the world so none carry into the next race.
  TWeapon::ClearAll(world_);
  return outcome;
}

BenchRate Simulator::UpdatesPerSecond(const std::string& track, double seconds, std::string& error) {
  SimOptions options;
  options.track = track;
  options.laps = 99;
  TRunStart start;
  start.track = track;
  start.laps = 99;
  start.seed = 1;
  if (!StartRace(start, error)) return {};
  // Measure the race, not its countdown.
  SignalStartNow(world_);
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  const std::clock_t cpuBegin = std::clock();
  long long updates = 0;
  double elapsed = 0;
  do {
    // Measured in batches of 600 updates, so the run can overshoot `seconds` by up to one batch;
    // the rate uses the whole elapsed time.
    for (int i = 0; i < 600; ++i) Step({});
    updates += 600;
    elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
  } while (elapsed < seconds);
  const double cpu = static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
  TWeapon::ClearAll(world_);
  // The CPU rate is 0 when std::clock shows no CPU time spent.
  return {static_cast<double>(updates) / elapsed, cpu > 0 ? static_cast<double>(updates) / cpu : 0};
}

}  // namespace racesim
