// Race frames at 1280x720 as the race engine draws them, at full load: star
// field, a stock track (Lazcon) with its net, walls, tiles and pads, the
// twelve ships just after the player's has run into another, which is wrecked,
// each ship trailing the most afterimages a boosted ship leaves, the particle
// list full (1001: sparks, rings, smoke, explosions), 200 weapons in play
// round the ships (shots of every kind, mines, bombs), the minimap with the
// ships' markers and the player's race display with a weapon held, each frame
// presented at once (no waiting for the display). Time is wall time and CPU
// the whole process's, so the GL driver's own threads (Mesa's llvmpipe
// rasterises on several) count.
//   RaceFrameSoftware  - SDL's software renderer on the offscreen video driver;
//   RaceFrameOpenGL    - SDL's OpenGL renderer on the X display in DISPLAY,
//                        the camera on the starting grid;
//   RaceFrameFlying    - the same with the player's ship flown along the
//                        racing line, so the view scrolls as in a race;
//   RaceLayer/<layer>  - one layer alone on the grid view; "bare" is a frame
//                        with nothing drawn (clear and present), which the
//                        other layers' figures include; "ships" includes the
//                        afterimages, "display" is the race display alone.
// With QUORBIT_SHOT set to a file name, the last frame of a whole-frame
// benchmark is also saved as PNG (<name>_<benchmark>.png).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/race_engine.h"
#include "bench/support/stock_race.h"
#include "common/camera.h"
#include "common/draw.h"
#include "common/geometry.h"
#include "fx/particle.h"
#include "fx/star_field.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "race/race_step.h"
#include "race/ship_tuning.h"
#include "race/weapon.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/media.h"
#include "shell/startup_media.h"
#include "shell/view_options.h"
#include "track/track.h"
#include "view/race_display.h"
#include "view/ship_view.h"
#include "view/track_view.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Something to show: the player's ship runs into the nearest ship, which is
// then wrecked; a few updates spread the sparks, bits and smoke.
void Crash() {
  const TCarPtr human = g_Race.HumanShip();
  TCarPtr nearest;
  for (const auto& car : g_Race.cars) {
    if (car != human && (!nearest || GetDistance(car->x, car->y, human->x, human->y) <
                                         GetDistance(nearest->x, nearest->y, human->x, human->y))) {
      nearest = car;
    }
  }
  human->direction = static_cast<float>(GetAngle(human->x, human->y, nearest->x, nearest->y));
  human->speed = 6;
  for (int i = 0; i < 30 && human->damage == 0; ++i) {
    Step(g_Race, {});
    TParticle::UpdateParticlesAll();
  }
  nearest->AddDamage(100, 1);
  for (int i = 0; i < 8; ++i) {
    UpdateTrackView();
    Step(g_Race, {});
    TParticle::UpdateParticlesAll();
  }
}

// Shots of every kind, mines and bombs from every ship, fired in turn at
// headings spread round the compass, until 200 are in play.
void FillWeapons() {
  constexpr size_t kWeapons = 200;
  for (int round = 0; g_Race.weapons.size() < kWeapons; ++round) {
    for (const auto& car : g_Race.cars) {
      if (g_Race.weapons.size() >= kWeapons) break;
      car->direction = static_cast<float>((round * 37 + car->id * 53) % 360);
      switch ((round + car->id) % 6) {
        case 0: TWeapon_Plasma::Create(*car); break;
        case 1: TWeapon_Laser::Create(*car); break;
        case 2: TWeapon_Missile::Create(*car); break;
        case 3: TWeapon_Cannon::Create(*car); break;
        case 4: TWeapon_Mine::Create(*car); break;
        default: TWeapon_Bomb::Create(*car); break;
      }
    }
  }
}

// Every ship trails the afterimages of the last 22 updates at a boosted
// speed (the most it can have), laid along its heading behind it.
void Afterimages() {
  const float speed = g_ShipTuning.topspeed_standard * 1.2f;
  for (int i = 21; i >= 0; --i) {
    for (const auto& car : g_Race.cars) {
      const double x = car->x, y = car->y;
      car->x -= CosDeg(car->direction) * speed * i;
      car->y -= SinDeg(car->direction) * speed * i;
      car->speed = speed;
      car->kers = 100;
      car->UpdateBlur();
      car->x = x;
      car->y = y;
    }
    g_GameClock = (g_Race.clock += g_UpdateStep);
  }
}

// Explosions round the ships until the particle list is full.
void FillParticles() {
  for (int round = 0; round < 100 && static_cast<int>(l_Particles.size()) <= kParticleCap; ++round) {
    for (const auto& car : g_Race.cars) {
      const int dx = (round % 7 - 3) * 40, dy = (round % 5 - 2) * 40;
      TParticle::Explosion(static_cast<int>(car->x) + dx, static_cast<int>(car->y) + dy, car->colour,
                           TParticle::kFlare | TParticle::kSpark | TParticle::kRing | TParticle::kBits, 1);
    }
  }
}

bool SetUpRace() {
  g_ScreenW = kWidth;
  g_ScreenH = kHeight;
  g_Detail = 1;
  g_View = 3;
  // The frame draws the game's own race on the game's track.
  if (!SetUpStockRace("race-frame", g_Race)) return false;
  g_CurrentTrack = g_Race.track;
  g_PlayMode = TPlayMode::kRacing;
  LoadGlowImage();
  LoadShieldImage();
  LoadWeaponMedia();
  plat::SetFont(LoadMediaFont("incbin::Inc/goodtime.ttf", 32, 4));
  TParticle::SetUpParticleImage();
  g_StarField = StarField::Create(100);
  // Settle the zoom and camera on the player's ship.
  for (int i = 0; i < 120; ++i) {
    UpdateTrackView();
    CheckRaceKeys(*g_CurrentTrack);
    Step(g_Race, {});
  }
  Crash();
  Afterimages();
  FillParticles();
  FillWeapons();
  const TCarPtr human = g_Race.HumanShip();
  human->weapon = 6;
  human->damage = 35;
  human->lapscomplete = 1;
  human->lapstarttime = g_GameClock - 12345;
  g_Race.laprecord = 61234;
  // The ladder's rows in place, as the countdown leaves them.
  g_Race.racestatus = 0;
  DrawRaceDisplay(*human);
  g_Race.racestatus = 1;
  return l_Particles.size() == kParticleCap + 1;
}

void TearDownRace() {
  TWeapon::ClearAll(g_Race);
  l_Particles.clear();
  plat::SetFont(nullptr);
  g_StarField.reset();
  TearDownStockRace(g_Race);
  g_CurrentTrack.reset();
}

// Opens the window and the race; false (with the benchmark skipped) when
// either is not possible here.
bool OpenRace(benchmark::State& state, const char* videoDriver, const char* wantRenderer) {
  if (std::string(videoDriver) == "x11" && !std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY (run under Xvfb for OpenGL)");
    return false;
  }
  setenv("SDL_VIDEODRIVER", videoDriver, 1);
  if (!plat::OpenGraphics(kWidth, kHeight, false) || plat::RendererName() != wantRenderer) {
    state.SkipWithError((std::string("no ") + wantRenderer + " renderer here").c_str());
    plat::CloseGraphics();
    return false;
  }
  plat::SetFlipWaits(false);
  plat::KeepFreedMemoryForReuse();  // as the game does from its start
  if (!SetUpRace()) {
    state.SkipWithError("could not set up the race (data folder, database, track or particles)");
    TearDownRace();
    plat::CloseGraphics();
    return false;
  }
  DrawRaceFrame(0.5f);  // textures made outside the timing
  return true;
}

// Saves the last frame when QUORBIT_SHOT asks for it.
void CloseRace(const char* shotName) {
  if (const char* shot = std::getenv("QUORBIT_SHOT"); shot && shotName) {
    const auto screen = plat::GrabScreen(0, 0, kWidth, kHeight);
    if (screen) plat::SavePixmapPNG(*screen, std::string(shot) + "_" + shotName + ".png", 5);
  }
  TearDownRace();
  plat::SetFlipWaits(true);
  plat::CloseGraphics();
  unsetenv("SDL_VIDEODRIVER");
}

void RunFrames(benchmark::State& state, const char* videoDriver, const char* wantRenderer) {
  if (!OpenRace(state, videoDriver, wantRenderer)) return;
  for (auto _ : state) DrawRaceFrame(0.5f);
  CloseRace(wantRenderer);
}

// The player's ship flown along the first racing line at a racing speed,
// one fixed update per frame, with the camera following.
void BM_RaceFrameFlying(benchmark::State& state) {
  if (!OpenRace(state, "x11", "opengl")) return;
  const TWayPointList& line = g_CurrentTrack->l_waypoints[0];
  const auto ship = g_Race.HumanShip();
  if (line.size() < 2 || !ship) {
    state.SkipWithError("Lazcon has no racing line");
    CloseRace(nullptr);
    return;
  }
  constexpr double kStep = 14;  // world units per update
  size_t next = 1;
  ship->x = line[0]->x;
  ship->y = line[0]->y;
  for (auto _ : state) {
    const double dx = line[next]->x - ship->x, dy = line[next]->y - ship->y;
    const double d = std::sqrt(dx * dx + dy * dy);
    ship->oldx = ship->x;
    ship->oldy = ship->y;
    if (d <= kStep) {
      ship->x = line[next]->x;
      ship->y = line[next]->y;
      next = (next + 1) % line.size();
    } else {
      ship->x += dx / d * kStep;
      ship->y += dy / d * kStep;
      ship->direction = static_cast<float>(std::atan2(dy, dx) * 180 / 3.14159265358979323846);
    }
    g_GameClock = (g_Race.clock += g_UpdateStep);
    UpdateTrackView();
    DrawRaceFrame(0.5f);
  }
  CloseRace("flying");
}

// The layers of DrawRaceFrame, one at a time.
enum Layer {
  kBare, kStars, kNet, kWalls, kTiles, kObjects, kParticles, kWeapons, kShips, kMiniMap, kDisplay, kLayerCount
};
const char* const kLayerNames[kLayerCount] = {"bare",      "stars",   "net",   "walls",   "tiles",  "objects",
                                               "particles", "weapons", "ships", "minimap", "display"};

void DrawLayer(int layer) {
  plat::Cls();
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  TTrack& track = *g_CurrentTrack;
  switch (layer) {
    case kStars: g_StarField->draw(g_CameraX, g_CameraY, -0.01); break;
    case kNet: DrawTrackLayer(track, TrackLayer::kNet, 0.5f); break;
    case kWalls: DrawTrackLayer(track, TrackLayer::kWalls, 0.5f); break;
    case kTiles: DrawTrackLayer(track, TrackLayer::kTiles, 0.5f); break;
    case kObjects: DrawTrackLayer(track, TrackLayer::kObjects, 0.5f); break;
    case kParticles: TParticle::DrawParticlesAll(0.5f); break;
    case kWeapons: DrawWeapons(g_Race, 0.5f); break;
    case kShips: DrawShips(g_Race, 0.5f); break;
    case kMiniMap: DrawMiniMap(track, 0); break;
    case kDisplay: DrawRaceInfo(); break;
    default: break;
  }
  plat::Flip(true);
}

void BM_RaceLayer(benchmark::State& state) {
  const int layer = static_cast<int>(state.range(0));
  state.SetLabel(kLayerNames[layer]);
  if (!OpenRace(state, "x11", "opengl")) return;
  for (auto _ : state) DrawLayer(layer);
  CloseRace(nullptr);
}

void BM_RaceFrameSoftware(benchmark::State& state) { RunFrames(state, "offscreen", "software"); }
void BM_RaceFrameOpenGL(benchmark::State& state) { RunFrames(state, "x11", "opengl"); }

}  // namespace

BENCHMARK(BM_RaceFrameSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RaceFrameOpenGL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RaceFrameFlying)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RaceLayer)->DenseRange(0, kLayerCount - 1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
