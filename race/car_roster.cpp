// The roster: creating the ships, their per-race resets and lookups.
#include <string>

#include "fx/ship_pictures.h"
#include "platform/random.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/media.h"
#include "track/camera.h"
#include "track/track.h"

std::optional<std::vector<TCarPtr>> l_Cars;
int g_CarSortMode = 0;

namespace {

// Where ships stand before any grid is known.
int g_PlaceX = 10;
int g_PlaceY = 660;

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

bool TCar::InOffSpell() const { return g_GameClock < randomoffspell + 2500; }

void TCar::StopChannels() {
  if (chn_MyTerrain) chn_MyTerrain->Stop();
  if (chn_MyFX) chn_MyFX->Stop();
  chn_MyTerrain.reset();
  chn_MyFX.reset();
}

int TCar::ClearAll() {
  if (!l_Cars) return 0;
  LogWrite("TCar.Clear");
  for (const auto& car : *l_Cars) {
    car->img.reset();
    car->l_blur.clear();
    car->l_ReplayFrames.clear();
    car->l_GhostLap.clear();
    car->l_laptimes.clear();
    car->link_CurrentGhostFrame = 0;
    car->StopChannels();
  }
  l_Cars->clear();
  return 0;
}

int TCar::Create(int controller, int id, const TShipStats& stats) {
  LogWrite("TCar.Create Team:" + std::to_string(id));
  if (!l_Cars) l_Cars.emplace();
  auto car = std::make_shared<TCar>();
  car->img = ShipPicture(id);
  car->img2 = LoadMediaImage("Media/Cars/Car_" + std::to_string(id) + ".png");
  if (car->img2) plat::SetImageHandle(*car->img2, 0, 1);
  car->randno = plat::GameRandom().Rand(1, 1000);
  car->id = id;
  car->ratings = stats;
  car->name = stats.name;
  LogWrite(car->name);
  car->controller = controller;
  car->LoadStats();
  car->colour = stats.colour;
  car->position = static_cast<int>(l_Cars->size()) + 1;
  car->x = g_PlaceX;
  car->y = g_PlaceY;
  g_PlaceX += 40;
  g_PlaceY = g_PlaceY == 600 ? 660 : 600;
  Feelers(*car);
  l_Cars->push_back(car);
  return 0;
}

int TCar::LoadStats() {
  const TShipTuning& t = g_ShipTuning;
  shield = t.shield_standard + ratings.shield * 0.5;
  handling = t.handling_standard + ratings.handling * 0.1;
  accel = t.accel_standard + ratings.acceleration * 0.002;
  topspeed = t.topspeed_standard + ratings.topspeed * 0.2;
  if (controller == 0) {
    // Computer ships differ a little from each other, race by race.
    plat::Random& random = plat::GameRandom();
    handling *= random.RndReal(0.99, 1.02);
    accel *= random.RndReal(0.99, 1.02);
    topspeed *= random.RndReal(0.99, 1.02);
  }
  switch (g_Difficulty) {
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

int TCar::SetHumanRacer(int id) {
  if (!l_Cars) return 0;
  for (const auto& car : *l_Cars) car->controller = car->id == id ? 1 : 0;
  return 0;
}

int TCar::ResetCarsAll(int resetfinish) {
  if (!l_Cars) return 0;
  LogWrite("ResetCarsAll");
  for (const auto& car : *l_Cars) {
    TCar& c = *car;
    c.StopChannels();
    c.randno = plat::GameRandom().Rand(1, 1000);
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
    if (resetfinish != 0) {
      c.racefinishtime = 0;
      c.finishcrossing = 0;
    }
    c.randomoffspell = c.myracingline = c.weapon = c.weaponcount = c.lastweaponshot = 0;
    c.shieldalpha = c.weaponshieldalpha = 0;
    c.LoadStats();
  }
  return 0;
}

int TCar::ResetChannelsAll() {
  if (!l_Cars) return 0;
  for (const auto& car : *l_Cars) car->StopChannels();
  return 0;
}

int TCar::ResetPointsAll() {
  if (!l_Cars) return 0;
  for (const auto& car : *l_Cars) car->pts = 0;
  return 0;
}

int TCar::UpdateAll(const TShipControls& player, TRaceEvents& events) {
  if (!l_Cars) return 0;
  for (const auto& car : *l_Cars) {
    car->Update(player, events);
    car->UpdateShieldAlpha();
    car->UpdateBlur();
  }
  UpdatePositionsAll();
  UpdateCamera();
  return 0;
}

void TCar::RecordFramesAll() {
  if (!l_Cars) return;
  for (const auto& car : *l_Cars) car->l_ReplayFrames.push_back(ReplayFrameOf(*car));
}

int TCar::UpdatePositionsAll() {
  if (!l_Cars) return 0;
  g_CarSortMode = 2;
  SortCars(*l_Cars);
  int position = 1;
  for (const auto& car : *l_Cars) car->position = position++;
  return 0;
}

TCarPtr TCar::SelectHumanCar() {
  if (!l_Cars || l_Cars->empty()) return nullptr;
  for (const auto& car : *l_Cars) {
    if (car->controller == 1) return car;
  }
  for (const auto& car : *l_Cars) {
    if (car->id == 1) return car;
  }
  return l_Cars->front();
}

TCarPtr TCar::SelectPlayersShip() {
  if (!l_Cars) return nullptr;
  for (const auto& car : *l_Cars) {
    if (car->controller == 1) return car;
  }
  return nullptr;
}

TCarPtr TCar::SelectById(int id) {
  if (!l_Cars) return nullptr;
  for (const auto& car : *l_Cars) {
    if (car->id == id) return car;
  }
  return nullptr;
}

TCarPtr TCar::GetCarByPosition(int position) {
  if (!l_Cars) return nullptr;
  for (const auto& car : *l_Cars) {
    if (car->position == position) return car;
  }
  return nullptr;
}

int TCar::RaceIsOver() const {
  const int totallaps = g_CurrentTrack ? g_CurrentTrack->totallaps : 0;
  return lapscomplete >= totallaps || damage >= 100 ? 1 : 0;
}
