// The roster: creating the ships, their per-race resets and lookups.
#include <string>

#include "platform/random.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/media.h"
#include "track/track.h"

namespace {

// Where the n-th ship stands before any grid is known: in a zigzag row.
constexpr int kPlaceX = 10;
// Each later ship stands this much further right.
constexpr int kPlaceStepX = 40;
// Rows alternate by index from 0: ship 3 stands at x 10 + 40 * 3 = 130, y 600.
constexpr int kPlaceY[] = {660, 600};

// The front pair and the side pair are each mirrored about the heading by negating the angle read
// from the engine ini.
void Feelers(TCar& car) {
  const std::string ini = EngineIniPath();
  const float fd = LoadVariable(ini, "collisioncheckdist_front", 0, 100);
  const float fa = LoadVariable(ini, "collisionangle_front", 0, 360);
  const float fs = LoadVariable(ini, "collisionsize_front", 0, 100);
  car.coll_fleft = TCollCircle::Create(fd, -fa, fs);
  car.coll_fright = TCollCircle::Create(fd, fa, fs);
  const float sd = LoadVariable(ini, "collisioncheckdist_side", 0, 100);
  const float sa = LoadVariable(ini, "collisionangle_side", 0, 360);
  const float ss = LoadVariable(ini, "collisionsize_side", 0, 100);
  car.coll_left = TCollCircle::Create(sd, -sa, ss);
  car.coll_right = TCollCircle::Create(sd, sa, ss);
}

}  // namespace

TCar::TCar() : orderposy(static_cast<float>(g_ScreenH)) {}

// True for 2500 ms of game clock after randomoffspell was set; false for a ship with no world.
bool TCar::InOffSpell() const { return world && world->clock < randomoffspell + 2500; }

void TCar::Report(TRaceEventKind kind, int value) const { ReportAt(kind, x, y, value); }

void TCar::ReportAt(TRaceEventKind kind, double atx, double aty, int value) const {
  if (!world) return;
  world->Report({kind, id, value, static_cast<float>(atx), static_cast<float>(aty), direction, speed});
}

// Each channel is stopped before its handle is released; a null channel is skipped.
void TCar::StopChannels() {
  if (chn_MyTerrain) chn_MyTerrain->Stop();
  if (chn_MyFX) chn_MyFX->Stop();
  chn_MyTerrain.reset();
  chn_MyFX.reset();
}

// Sound is stopped and per-ship lists emptied before the ships themselves are dropped from the
// world.
int TCar::ClearAll(TRaceWorld& world) {
  LogWrite("TCar.Clear");
  for (const auto& car : world.cars) {
    car->l_blur.clear();
    car->l_ReplayFrames.clear();
    car->l_GhostLap.clear();
    car->l_laptimes.clear();
    car->link_CurrentGhostFrame = 0;
    car->StopChannels();
  }
  world.cars.clear();
  return 0;
}

// The ship's position is one more than the count already in the world, so ships start ranked in
// creation order.
int TCar::Create(TRaceWorld& world, int controller, int id, const TShipStats& stats) {
  LogWrite("TCar.Create Team:" + std::to_string(id));
  auto car = std::make_shared<TCar>();
  car->world = &world;
  car->randno = world.random.Rand(1, 1000);
  car->id = id;
  car->ratings = stats;
  car->name = stats.name;
  LogWrite(car->name);
  car->controller = controller;
  // LoadStats reads controller and world, so both must be set first.
  car->LoadStats();
  car->colour = stats.colour;
  car->position = static_cast<int>(world.cars.size()) + 1;
  const size_t n = world.cars.size();
  car->x = kPlaceX + kPlaceStepX * static_cast<int>(n);
  car->y = kPlaceY[n % 2];
  Feelers(*car);
  world.Add(car);
  return 0;
}

// Ratings raise the standard tuning: a topspeed rating of 10 adds 2, a shield rating of 20 adds
// 10. Computer ships then take a random factor between 0.99 and 1.02 on handling, accel and
// topspeed, but not on shield.
int TCar::LoadStats() {
  const TShipTuning& t = g_ShipTuning;
  shield = t.shield_standard + ratings.shield * 0.5;
  handling = t.handling_standard + ratings.handling * 0.1;
  accel = t.accel_standard + ratings.acceleration * 0.002;
  topspeed = t.topspeed_standard + ratings.topspeed * 0.2;
  if (controller == 0) {
    // Computer ships differ a little from each other, race by race.
    plat::Random& random = world->random;
    handling *= random.RndReal(0.99, 1.02);
    accel *= random.RndReal(0.99, 1.02);
    topspeed *= random.RndReal(0.99, 1.02);
  }
  // Difficulty 3 keeps topspeed and divides shield by 3.5; any other value leaves the figures as
  // computed.
  switch (world ? world->difficulty : 0) {
    case 1:
      topspeed *= 0.75;
      shield /= 1.5;
      break;
    case 2:
      topspeed *= 0.9;
      shield /= 2.5;
      break;
    case 3:
      shield /= 3.5;
      break;
    default:
      break;
  }
  return 0;
}

// Only the ship with the matching id becomes human; every other ship, and all ships if none
// matches, become computer-driven.
int TCar::SetHumanRacer(TRaceWorld& world, int id) {
  for (const auto& car : world.cars) car->controller = car->id == id ? 1 : 0;
  return 0;
}

int TCar::ResetCarsAll(TRaceWorld& world, int resetfinish) {
  LogWrite("ResetCarsAll");
  for (const auto& car : world.cars) {
    TCar& c = *car;
    c.StopChannels();
    c.randno = world.random.Rand(1, 1000);
    c.position = 0;
    c.damage = 0;
    c.dietime = 0;
    c.kers = 0;
    c.gassing = 0;
    c.pitting = 0;
    c.pilottookover = false;
    c.autopilot = false;
    c.lastwallcollision = 0;
    c.xvel = c.yvel = 0;
    c.speed = c.drift = c.steer = c.direction = c.olddirection = 0;
    c.terrain = c.oldterrain = 0;
    c.l_blur.clear();
    c.lastblur = 0;
    c.l_ReplayFrames.clear();
    c.l_GhostLap.clear();
    c.link_CurrentGhostFrame = 0;
    c.ghostrecorder = {};
    c.lapscomplete = -1;
    c.lastqualifyinglap = -99;
    c.lastwayline = 0;
    c.nextwp.reset();
    c.dir2wp = 0;
    c.limitspeed = 1;
    c.l_laptimes.clear();
    c.lapstarttime = c.lastlaptime = c.bestlaptime = 0;
    // With resetfinish 0 the finish time and crossing survive the reset.
    if (resetfinish != 0) {
      c.racefinishtime = 0;
      c.finishcrossing = 0;
    }
    c.randomoffspell = c.myracingline = c.weapon = c.weaponcount = c.lastweaponshot = 0;
    c.shieldalpha = c.weaponshieldalpha = 0;
    // Stats are rebuilt last, so computer ships draw new random factors every race.
    c.LoadStats();
  }
  return 0;
}

int TCar::ResetChannelsAll(const TRaceWorld& world) {
  for (const auto& car : world.cars) car->StopChannels();
  return 0;
}

int TCar::ResetPointsAll(TRaceWorld& world) {
  for (const auto& car : world.cars) car->pts = 0;
  return 0;
}

// All ships receive the player's controls, and Update hands them to a ship only when it is
// human-driven and not on autopilot. Positions are ranked only after every ship has moved, so
// during an update ships see the previous update's order.
void TCar::UpdateAll(TRaceWorld& world, const TShipControls& player) {
  for (const auto& car : world.cars) {
    car->Update(player);
    car->UpdateShieldAlpha();
  }
  UpdatePositionsAll(world);
}

void TCar::RecordFramesAll(TRaceWorld& world) {
  for (const auto& car : world.cars) car->l_ReplayFrames.push_back(ReplayFrameOf(*car));
}

// Sort reorders world.cars itself; positions then run 1 to n in that order.
int TCar::UpdatePositionsAll(TRaceWorld& world) {
  world.Sort(TShipOrder::kRace);
  int position = 1;
  for (const auto& car : world.cars) car->position = position++;
  return 0;
}

// With totallaps 5 a ship is over after 5 laps or at damage 100. With no world the lap total is 0,
// so any lap count from 0 up counts as over.
int TCar::RaceIsOver() const {
  const int totallaps = world ? world->totallaps : 0;
  return lapscomplete >= totallaps || damage >= 100 ? 1 : 0;
}
