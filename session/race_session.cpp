// Starting a race, pausing it and the keys read while it runs.
#include "session/race_session.h"

#include <algorithm>
#include <string>

#include "gui/gui.h"
#include "platform/input.h"
#include "platform/quit_signal.h"
#include "platform/random.h"
#include "race/car.h"
#include "race/race_step.h"
#include "race/ship_tuning.h"
#include "session/online_ghost.h"
#include "session/play_mode.h"
#include "session/race_engine_hook.h"
#include "session/track_load.h"
#include "shell/config.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "track/track_digest.h"
#include "track/track.h"

float g_BannerAlpha = 20.0f;
int g_RaceNumber = 0;
int g_Laps = 5;
TRunFile g_RaceRun;

namespace {

enum Vk { kVkControl = 17, kVkEscape = 27, kVkOne = '1', kVkC = 'C', kVkD = 'D', kVkM = 'M' };
constexpr int kPauseControl = 4;

// The pause control or Escape. Both are asked every time so that a hit
// never waits for a later update.
bool PauseKeyHit() {
  const bool control = ControlHit(kPauseControl) != 0;
  const bool escape = plat::KeyHit(kVkEscape) > 0;
  return control || escape;
}

void DebugKeys(TTrack& track) {
  const bool ctrl = plat::KeyDown(kVkControl);
  const bool m = plat::KeyHit(kVkM) > 0;
  const bool d = plat::KeyHit(kVkD) > 0;
  const bool c = plat::KeyHit(kVkC) > 0;
  if (!ctrl) return;
  if (m) g_Debug = g_Debug != 0 ? 0 : 1;
  if (g_Debug == 0) return;
  if (d) {
    if (const TCarPtr human = g_Race.HumanShip()) human->damage = human->damage <= 90 ? 100 : 0;
  }
  if (c) track.SetTrackColour(track.i_Colour + 1);
}

}  // namespace

bool StartRace(std::string_view trackname) {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return false;
  LogWrite("Race:" + std::string(trackname));
  // How the race starts, for its run: the roster as the last race left it
  // (its order and finish times make the grid, its pickups carry over).
  TRunStart start;
  start.updatespersecond = g_UpdatesPerSecond;
  start.gamespeed = g_GameSpeed;
  start.seed = plat::GameRandom().Next();
  start.racetype = g_RaceType;
  start.difficulty = g_Difficulty;
  start.track = std::string(trackname);
  start.startclock = g_GameClock;
  for (const TCarPtr& car : g_Race.cars) {
    start.roster.push_back({car->id, car->lastpickup, car->racefinishtime, car->finishcrossing});
  }
  const bool lapped = g_RaceType == 1 || g_RaceType == 2;
  int laps = lapped ? g_Laps : 99;
  if (lapped && g_Debug != 0) {
    const int debugLaps = static_cast<int>(LoadVariable(EngineIniPath(), "debuglaps", 0, 99));
    if (debugLaps > 0) laps = debugLaps;
  }
  start.laps = std::clamp(laps, 1, 99);
  const TCarPtr human = g_Race.HumanShip();
  if (human && human->controller == 1) {
    start.playership = human->id;
    start.autopilot = g_Debug != 0 && g_ShipTuning.debugpilot != 0;
  }
  // A leaderboard time's ghost kept for this track flies its race first,
  // headless; the race is put back as it was.
  TOnlineGhost ghost = start.playership != 0 ? FlyOnlineGhost(start) : TOnlineGhost{};
  // Loading the track resets the ships: their race stats come from here on.
  g_Race.random.Seed(start.seed);
  g_Race.type = g_RaceType;
  g_Race.difficulty = g_Difficulty;

  g_PlayMode = TPlayMode::kRacing;
  g_Race.racestatus = 0;
  if (!LoadTrack(*track, trackname, 1)) {
    LogWrite("Race: the track could not be loaded");
    g_PlayMode = TPlayMode::kNone;
    return false;
  }
  start.trackdigest = TrackDigest(*track);
  g_Race.totallaps = laps;
  if (start.playership != 0) human->autopilot = start.autopilot;
  g_Race.onlineghost = std::move(ghost);
  g_RaceRun = TRunFile{start, {}};
  // A race left during the countdown must not leave the next one mid-count.
  g_Race.countdown = 3;
  RunRaceEngine();
  // Ended by a signal (on the results or replay screen, or mid-race): no
  // button will quit the race, so its lap record is stored here or lost.
  // Nobody is there to type a name: a player's record keeps the ship's.
  if (plat::QuitRequested() && (g_PlayMode == TPlayMode::kRacing || g_PlayMode == TPlayMode::kPaused)) {
    QuitRace([] { return std::optional<std::string>(); }, [](const std::string&) {});
  }
  return true;
}

TRaceEvents StepRace(const TShipControls& player) {
  TTrack* track = g_CurrentTrack.get();
  if (!track || g_PlayMode != TPlayMode::kRacing) return {};
  std::vector<TShipControls>& recorded = g_RaceRun.controls;
  if (recorded.size() < kMaxRunUpdates) recorded.push_back(player);
  TRaceEvents events = Step(g_Race, player);
  // The rest of the game reads the race's time from the game clock.
  g_GameClock = g_Race.clock;
  NotePlayerForGhost(g_Race, static_cast<int>(recorded.size()) - 1);
  UpdateShipEffects(g_Race);
  return events;
}

int GetPositionPoints(int position) {
  switch (position) {
    case 1: return 10;
    case 2: return 8;
    case 3: return 6;
    case 4: return 5;
    case 5: return 4;
    case 6: return 3;
    case 7: return 2;
    case 8: return 1;
    default: return 0;
  }
}

void PauseRace() {
  if (g_PlayMode != TPlayMode::kRacing && g_PlayMode != TPlayMode::kPaused) return;
  LogWrite("Pause");
  if (g_PlayMode == TPlayMode::kPaused) {
    g_PlayMode = TPlayMode::kRacing;
    PauseShipSounds(g_Race, 0);
  } else {
    gui::SwitchScreen("screen_racepaused");
    g_PlayMode = TPlayMode::kPaused;
    PauseShipSounds(g_Race, 1);
  }
  plat::FlushKeys();
  plat::FlushJoy();
}

void CheckRaceKeys(TTrack& track) {
  if (g_PlayMode == TPlayMode::kRacing) {
    const bool pause = PauseKeyHit();
    const TCarPtr human = g_Race.HumanShip();
    if (pause && !(human && human->RaceIsOver() != 0)) PauseRace();
    DebugKeys(track);
    if (g_Debug != 0 && plat::KeyHit(kVkOne) > 0) SignalStartNow(g_Race);
  } else if (g_PlayMode == TPlayMode::kPaused) {
    // Over the pause screen the options take these keys themselves.
    const bool resume = PauseKeyHit();
    if (resume && gui::CurrentScreenName() != "screen_options") PauseRace();
  }
}
