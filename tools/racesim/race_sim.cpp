#include "tools/racesim/race_sim.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>

#include "fx/particle.h"
#include "fx/screen_message.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/controls.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "shell/voice_queue.h"
#include "track/track.h"

namespace racesim {

namespace {

constexpr int64_t kStartMs = 100000;

int Progress(const TCar& car, int checkpoints) { return car.lapscomplete * checkpoints + car.lastwayline; }

}  // namespace

Simulator::Simulator() {
  plat::SetClockSource([this] { return now_; });
  SetControlSource([this](int slot) { return driver_.Held(slot); });
}

Simulator::~Simulator() {
  plat::SetClockSource(nullptr);
  SetControlSource(nullptr);
  l_Cars.reset();
  g_CurrentTrack.reset();
  g_Database.Close();
  if (!tempDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
  }
}

bool Simulator::Prepare(const std::string& dataDir, std::string& error) {
  if (chdir(dataDir.c_str()) != 0) {
    error = "cannot enter the data folder " + dataDir;
    return false;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "racesim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder";
    return false;
  }
  tempDir_ = pattern;
  g_SaveDir = tempDir_ + "/";
  const std::string database = g_SaveDir + "QB.db";
  if (!InstallStartingDatabase(database) || g_Database.Open(database, 1) != 0) {
    error = "cannot open the starting database";
    return false;
  }
  LoadShipTuning();
  ReadLoopTiming();
  // Nobody sees the effects: at low detail no particles are made (their
  // random draws still are, so the effects stream runs as in the game).
  g_Detail = 0;

  l_Cars.reset();
  for (int id = 1; id <= 12; ++id) TCar::Create(0, id);
  g_CurrentTrack = TTrack::Create();
  if (!g_CurrentTrack) {
    error = "cannot make the track (tile set missing?)";
    return false;
  }
  return true;
}

bool Simulator::StartRace(const SimOptions& options, uint64_t seed, std::string& error) {
  // The pilots' off-spells read the clock: every race starts it afresh.
  now_ = kStartMs;
  plat::GameRandom().Seed(seed);
  plat::FxRandom().Seed(seed ^ 0x9e3779b97f4a7c15ull);
  g_RaceType = options.raceType;
  g_Difficulty = options.difficulty;
  // The roster keeps the last race's order: start each race from the same one.
  std::sort(l_Cars->begin(), l_Cars->end(), [](const TCarPtr& a, const TCarPtr& b) { return a->id < b->id; });
  // Every ship is flown by the computer pilot, the player's too, unless the
  // steady stand-in flies ship 1 as the player.
  steadyPlayer_ = options.steadyPlayer;
  driver_ = SteadyDriver();
  TCar::SetHumanRacer(steadyPlayer_ ? 1 : 0);
  TCar::ResetCarsAll(1);
  // The game lets the last weapon taken carry over into the next race; a
  // seed must replay the same race whatever ran before it.
  for (const TCarPtr& car : *l_Cars) car->lastpickup = 0;
  g_CurrentTrack->mode = 2;
  g_CurrentTrack->racestatus = 0;
  if (!g_CurrentTrack->LoadTrack(options.track, 0)) {
    error = "cannot load track " + options.track;
    return false;
  }
  g_CurrentTrack->totallaps = options.raceType == 1 ? options.laps : 99;
  // Without weapons the weapon pads go; boost pads stay, they are part of the road.
  if (!options.weapons) std::erase_if(g_CurrentTrack->l_objects, [](const TTileDataPtr& pad) { return pad->id == 1; });
  g_GameClock = static_cast<int>(now_);
  g_CurrentTrack->racestatus = 1;
  g_CurrentTrack->racestarttime = g_GameClock;
  for (const TCarPtr& car : *l_Cars) car->lapstarttime = g_GameClock;
  return true;
}

int Simulator::Step() {
  now_ += g_UpdateStep;
  g_GameClock = static_cast<int>(now_);
  if (steadyPlayer_) {
    if (const TCarPtr player = TCar::SelectById(1)) driver_.Look(*player);
  }
  const size_t before = l_Weapons.size();
  TCar::UpdateAll();
  const int fired = static_cast<int>(l_Weapons.size() - before);
  TWeapon::UpdateAll();
  TCar::RecordFramesAll();
  TParticle::UpdateParticlesAll();
  // Nobody listens: keep the queue from growing.
  g_VoiceQueue.clear();
  return fired;
}

RaceOutcome Simulator::Run(const SimOptions& options, uint64_t seed, std::string& error) {
  RaceOutcome outcome;
  if (!StartRace(options, seed, error)) return outcome;
  const int checkpoints = static_cast<int>(g_CurrentTrack->l_waylines.size());

  struct Watch {
    int progress = 0;
    int since = 0;
    int pitting = 0;
    int pitStops = 0;
    bool stuck = false;
    int x = 0, y = 0, lap = 0, line = 0;
  };
  std::vector<Watch> watch(13);
  for (const TCarPtr& car : *l_Cars) watch[static_cast<size_t>(car->id)] = {Progress(*car, checkpoints), g_GameClock};

  // Ten minutes of game time per lap is far beyond any real race.
  const int capMs = 600000 * std::min(options.laps, 10);
  const int start = g_GameClock;
  for (;;) {
    outcome.weaponsFired += Step();
    if (watcher_) watcher_();
    ++outcome.updates;
    bool running = false;
    for (const TCarPtr& car : *l_Cars) {
      Watch& w = watch[static_cast<size_t>(car->id)];
      if (car->pitting != 0 && w.pitting == 0) ++w.pitStops;
      w.pitting = car->pitting;
      if (car->RaceIsOver() != 0 || w.stuck) continue;
      const int progress = Progress(*car, checkpoints);
      if (progress != w.progress) {
        w.progress = progress;
        w.since = g_GameClock;
      } else if (g_GameClock - w.since > kStuckMs) {
        w.stuck = true;
        w.x = static_cast<int>(car->x);
        w.y = static_cast<int>(car->y);
        w.lap = car->lapscomplete;
        w.line = car->lastwayline;
        continue;
      }
      running = true;
    }
    if (!running || g_GameClock - start > capMs) break;
  }
  outcome.gameMs = g_GameClock - start;

  g_CarSortMode = 1;
  SortCars(*l_Cars);
  int position = 1;
  for (const TCarPtr& car : *l_Cars) {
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
    r.stuck = w.stuck || (car->RaceIsOver() == 0);
    r.stuckX = w.stuck ? w.x : static_cast<int>(car->x);
    r.stuckY = w.stuck ? w.y : static_cast<int>(car->y);
    r.stuckLap = w.stuck ? w.lap : car->lapscomplete;
    r.stuckLine = w.stuck ? w.line : car->lastwayline;
    outcome.anyStuck = outcome.anyStuck || r.stuck;
    outcome.ships.push_back(r);
  }
  TWeapon::ClearAll();
  TParticle::ClearAll();
  TScreenMessage::ClearAll();
  return outcome;
}

BenchRate Simulator::UpdatesPerSecond(const std::string& track, double seconds, std::string& error) {
  SimOptions options;
  options.track = track;
  options.laps = 99;
  if (!StartRace(options, 1, error)) return {};
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  const std::clock_t cpuBegin = std::clock();
  long long updates = 0;
  double elapsed = 0;
  do {
    for (int i = 0; i < 600; ++i) Step();
    updates += 600;
    elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
  } while (elapsed < seconds);
  const double cpu = static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
  TWeapon::ClearAll();
  TParticle::ClearAll();
  return {static_cast<double>(updates) / elapsed, cpu > 0 ? static_cast<double>(updates) / cpu : 0};
}

}  // namespace racesim
