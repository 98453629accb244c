/*
 * Keeps a fetched run in the save folder and, before a live race, replays it headless on g_Race to
 * record its player's ship path and progress, then puts g_Race back for the live start.
 * FlyOnlineGhost reads the file through KeptGhost, which refuses runs whose start differs from the
 * live one, then arranges the world with PutRoster, steps it update by update, clears what the
 * replay left and restores the saved globals. NotePlayerForGhost records the live player's
 * progress in the same form, so the two compare by update index.
 */
#include "session/online_ghost.h"

#include <algorithm>
#include <optional>

#include "fx/particle.h"
#include "fx/screen_message.h"
#include "platform/files.h"
#include "race/car.h"
#include "race/race_step.h"
#include "race/rules_version.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "session/track_load.h"
#include "shell/voice_queue.h"
#include "track/track.h"
#include "track/track_digest.h"

namespace {

// The roster as a run's start says: its order, and what each ship carries
// over from the race before.
void PutRoster(TRaceWorld& world, const TRunStart& start) {
  // Sorting by id first gives a fixed order to fall back on when the roster cannot be applied.
  std::sort(world.cars.begin(), world.cars.end(), [](const TCarPtr& a, const TCarPtr& b) { return a->id < b->id; });
  for (const TCarPtr& car : world.cars) {
    car->lastpickup = car->racefinishtime = 0;
    car->finishcrossing = 0;
  }
  if (start.roster.empty()) return;
  std::vector<TCarPtr> ordered;
  for (const TRunShip& ship : start.roster) {
    const TCarPtr car = world.ShipById(ship.id);
    if (!car) return;  // not this game's ships: the order stays by id
    car->lastpickup = ship.lastpickup;
    car->racefinishtime = ship.previousfinish;
    car->finishcrossing = ship.previouscrossing;
    ordered.push_back(car);
  }
  // Only a roster naming as many ships as the world has replaces the order; with fewer entries the
  // id order stays, though the listed ships still carry their values.
  if (ordered.size() == world.cars.size()) world.cars = std::move(ordered);
}

// Everything a race leaves behind that is not the ships' own.
void ClearLeftovers(TRaceWorld& world) {
  TWeapon::ClearAll(world);
  TParticle::ClearAll();
  TScreenMessage::ClearAll();
  g_VoiceQueue.clear();
  world.events.clear();
}

std::optional<TRunFile> KeptGhost(const TRunStart& live) {
  const std::string path = OnlineGhostPath();
  if (path.empty() || !plat::FileExists(path)) return std::nullopt;
  const auto bytes = plat::ReadBinaryFile(path);
  std::string why;
  std::optional<TRunFile> run = bytes ? DecodeRun(*bytes, why) : std::nullopt;
  if (!run) return std::nullopt;
  const TRunStart& s = run->start;
  // Every setting that changes how updates play out must match the live start, and a run with no
  // player ship (0) is refused.
  if (s.track != live.track || s.laps != live.laps || s.racetype != live.racetype || s.playership == 0 ||
      s.updatespersecond != live.updatespersecond || s.gamespeed != live.gamespeed ||
      s.rulesversion != kRulesVersion) {
    return std::nullopt;
  }
  return run;
}

}  // namespace

std::string OnlineGhostPath() { return g_SaveDir.empty() ? std::string() : g_SaveDir + "Runs/ghost.qrun"; }

bool KeepOnlineGhost(std::span<const uint8_t> bytes, std::string& why) {
  // The bytes are decoded only to check that they form a run; the raw bytes are what is written.
  if (!DecodeRun(bytes, why)) return false;
  const std::string path = OnlineGhostPath();
  if (path.empty()) {
    why = "no save folder";
    return false;
  }
  plat::CreateDir(g_SaveDir + "Runs");
  if (!plat::ReplaceFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
    why = "cannot write " + path;
    return false;
  }
  return true;
}

TOnlineGhost FlyOnlineGhost(const TRunStart& live) {
  TOnlineGhost ghost;
  TTrack* track = g_CurrentTrack.get();
  const std::optional<TRunFile> run = KeptGhost(live);
  if (!track || !run) return ghost;
  const TRunStart& s = run->start;
  // Saved so the live race's type, difficulty and clock can be put back after the replay
  // overwrites them.
  const int raceType = g_RaceType, difficulty = g_Difficulty, worldClock = g_Race.clock;

  // The ghost's race, set up as the leaderboard's replay sets it up.
  g_GameClock = s.startclock;
  g_Race.random.Seed(s.seed);
  g_RaceType = g_Race.type = s.racetype;
  g_Difficulty = g_Race.difficulty = s.difficulty;
  PutRoster(g_Race, s);
  TCar::SetHumanRacer(g_Race, s.playership);
  g_Race.racestatus = 0;
  // The digest check requires the loaded track content to be the one the run was raced on, not
  // only a track of the same name.
  bool raced = LoadTrack(*track, s.track, 0) && TrackDigest(*track) == s.trackdigest;
  const TCarPtr ship = g_Race.ShipById(s.playership);
  raced = raced && ship;
  if (raced) {
    ship->autopilot = s.autopilot;
    g_Race.totallaps = s.laps;
    g_Race.countdown = 3;
    const int checkpoints = static_cast<int>(track->l_waylines.size());
    // Stops at the end of the recorded controls or as soon as the ghost's ship reports its race
    // over; each path entry's index is its update index.
    for (size_t update = 0; update < run->controls.size() && ship->RaceIsOver() == 0; ++update) {
      Step(g_Race, run->controls[update]);
      g_GameClock = g_Race.clock;
      ghost.path.push_back({static_cast<float>(ship->x), static_cast<float>(ship->y), ship->direction});
      TOnlineGhost::Note(ghost.ghostReached,
                         TOnlineGhost::Progress(ship->lapscomplete, ship->lastwayline, checkpoints),
                         static_cast<int>(update));
      // Cleared each update so nothing the replay reported is left for the live race to play.
      g_Race.events.clear();
    }
    ghost.shipid = s.playership;
  } else {
    LogWrite("Online ghost: raced on other content of " + s.track);
  }
  ClearLeftovers(g_Race);

  // The live race's start, as if the ghost had never raced.
  g_RaceType = raceType;
  g_Difficulty = difficulty;
  g_Race.type = raceType;
  g_Race.difficulty = difficulty;
  g_Race.clock = worldClock;
  g_GameClock = live.startclock;
  PutRoster(g_Race, live);
  TCar::SetHumanRacer(g_Race, live.playership);
  for (const TCarPtr& car : g_Race.cars) car->autopilot = false;
  g_Race.racestatus = 0;
  // A failed replay still restores the world but returns an empty ghost, so a partial path is
  // dropped.
  if (!raced) ghost = {};
  LogWrite("Online ghost: " + std::to_string(ghost.path.size()) + " updates");
  return ghost;
}

void NotePlayerForGhost(TRaceWorld& world, int update) {
  TOnlineGhost& ghost = world.onlineghost;
  const TCarPtr player = world.PlayersShip();
  if (!ghost.Active() || !player || !world.track) return;
  const int checkpoints = static_cast<int>(world.track->l_waylines.size());
  // Uses the same Progress measure as the replay, so playerReached and ghostReached compare at the
  // same update index.
  TOnlineGhost::Note(ghost.playerReached, TOnlineGhost::Progress(player->lapscomplete, player->lastwayline, checkpoints),
                     update);
}
