// What lies under a ship, the sounds it makes there, and how loud they are.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/globals.h"
#include "app/startup_media.h"
#include "common/geometry.h"
#include "fx/particle.h"
#include "platform/random.h"
#include "race/car.h"
#include "track/track.h"

namespace {

// Terrain of a pattern pixel. The pit lane counts as tarmac in the race
// types without pit stops (eliminator, survival).
int TerrainOfPixel(uint32_t argb) {
  const int r = static_cast<int>((argb >> 16) & 0xff);
  const int g = static_cast<int>((argb >> 8) & 0xff);
  const int b = static_cast<int>(argb & 0xff);
  if ((r == 128 && g == 128 && b == 128) || (r == 255 && g == 0 && b == 0)) return 1;
  if (r == 0 && g == 255 && b == 0) return g_RaceType == 3 || g_RaceType == 4 ? 1 : 2;
  return 0;
}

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
  const TTrack* track = g_CurrentTrack.get();
  if (!track || !track->tileset || level < 0 || level >= kTrackLevels) return 0;
  const double m = track->mastertilesize;
  int tx = std::clamp(static_cast<int>(px / m), 0, std::min(track->trackw, kTrackW) - 1);
  int ty = std::clamp(static_cast<int>(py / m), 0, std::min(track->trackh, kTrackH) - 1);
  const auto& grid = track->tile_level[static_cast<size_t>(level)];
  const TTileData* cell = &grid[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
  if (cell->parentx > -1) {
    // A cell covered by a larger tile reads the tile from its anchor.
    if (cell->parentx >= kTrackW || cell->parenty < 0 || cell->parenty >= kTrackH) return 0;
    tx = cell->parentx;
    ty = cell->parenty;
    cell = &grid[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
  }
  if (cell->id < 0) return 0;
  const TTile* tile = track->tileset->TrackTile(cell->id);
  if (!tile || !tile->imgpat) return 0;
  const plat::Pixmap& pattern = *tile->imgpat;
  const int w = pattern.Width();
  const int h = pattern.Height();
  if (w < 1 || h < 1) return 0;

  double lx = px - static_cast<int>(tx * m);
  double ly = py - static_cast<int>(ty * m);
  // Undo the tile's quarter turns: a pattern point (x, y) lies at (W - y, x)
  // after one clockwise turn.
  for (const int step : {0, 90, 180}) {
    if (cell->rotation > step) {
      const double turned = w - static_cast<int>(lx);
      lx = ly;
      ly = turned;
    }
  }
  lx = std::clamp(lx, 0.0, static_cast<double>(w - 1));
  ly = std::clamp(ly, 0.0, static_cast<double>(h - 1));
  return TerrainOfPixel(pattern.ReadPixel(static_cast<int>(lx), static_cast<int>(ly)));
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
