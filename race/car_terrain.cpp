// What lies under a ship, the sounds it makes there, and how loud they are.
#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "fx/particle.h"
#include "platform/random.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "track/track.h"
#include "track/track_terrain.h"

namespace {

const plat::SoundPtr& TerrainSound(int terrain) {
  static const plat::SoundPtr none;
  switch (terrain) {
    case 0:
      return snd_Grid;
    case 1:
      return snd_Thrust;
    case 2:
      return snd_Recharge;
    default:
      return none;
  }
}

}  // namespace

int TCar::GetTerrain(int level, float px, float py) const {
  if (!g_CurrentTrack) return kTerrainBlank;
  const int kind = TrackTerrainAt(*g_CurrentTrack, level, px, py);
  // No pit stops in eliminator and survival races: the pit lane is tarmac there.
  if (kind == kTerrainPitLane && (g_RaceType == 3 || g_RaceType == 4)) return kTerrainTarmac;
  return kind;
}

std::string TCar::GetTerrainString(int terrain) {
  switch (terrain) {
    case 0:
      return "Blank";
    case 1:
      return "Tarmac";
    case 2:
      return "PitLane";
    default:
      return "";
  }
}

int TCar::DoEngineSound() {
  const TTrack* track = g_CurrentTrack.get();
  // Computer ships are silent during the countdown.
  if (track && track->racestatus == 0 && controller != 1) return 0;
  terrain = GetTerrain(1, static_cast<float>(x), static_cast<float>(y));

  if (terrain != oldterrain) {
    if (chn_MyTerrain) chn_MyTerrain->Stop();
    chn_MyTerrain.reset();
    if (terrain >= 0 && terrain <= 2) {
      chn_MyTerrain = plat::AllocChannel();
      chn_MyTerrain->SetVolume(GetVolume());
      chn_MyTerrain->Play(TerrainSound(terrain));
    }
  }

  if (terrain == 0 || terrain == 2) {
    plat::Random& fx = plat::FxRandom();
    const std::string colour = terrain == 0 ? (track ? track->s_Colour : std::string("$FFFF0000")) : "$FF00FF00";
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    if (fx.Rand(1, 2) == 1) {
      TParticle::Energize(ix, iy, 2, 40.0f, colour, static_cast<float>(fx.RndReal(1.5, 3)));
    } else {
      TParticle::Energize(ix, iy, 1, 30.0f, colour, static_cast<float>(fx.RndReal(1.5, 3)));
    }
  }

  if (chn_MyTerrain) {
    chn_MyTerrain->SetRate(1);
    if (terrain == 1 && topspeed != 0) chn_MyTerrain->SetRate(static_cast<float>(1 + std::fabs(speed / topspeed)));
    if (damage >= 100) chn_MyTerrain->SetVolume(0);
  }
  oldterrain = terrain;
  return 0;
}

float TCar::GetDistanceFromHumanCar() const {
  if (controller == 1) return 1;
  const TCarPtr human = SelectHumanCar();
  if (!human) return 1;
  return static_cast<float>(std::max(1.0, GetDistance(x, y, human->x, human->y)));
}

float TCar::GetVolume() const {
  if (controller == 1) return g_EffectsVolume;
  return 100.0f / GetDistanceFromHumanCar() * g_EffectsVolume;
}

int TCar::PauseSound(int paused) {
  if (!l_Cars) return 0;
  for (const auto& car : *l_Cars) {
    if (paused == 1) {
      if (car->chn_MyTerrain) car->chn_MyTerrain->SetVolume(0);
    } else if (paused == 0) {
      // The next engine-sound step restarts the terrain sound at the right volume.
      car->oldterrain = 1000;
    }
  }
  return 0;
}
