// One race frame at 1280x720 as the race engine draws it: star field, a stock
// track (Lazcon) with its walls, tiles and pads, the twelve ships on the grid
// just after the player's has run into another, which is wrecked (sparks,
// ring, smoke), and the minimap. Two back ends:
//   software - SDL's software renderer on the offscreen video driver;
//   opengl   - SDL's OpenGL renderer on the X display in DISPLAY (Xvfb).
// With QUORBIT_SHOT set to a file name, the last frame is also saved as PNG.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/race_engine.h"
#include "common/geometry.h"
#include "fx/particle.h"
#include "fx/star_field.h"
#include "platform/graphics.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "track/track.h"
#include "track/view_options.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Something to show: the player's ship runs into the nearest ship, which is
// then wrecked; a few updates spread the sparks, bits and smoke.
void Crash() {
  const TCarPtr human = TCar::SelectHumanCar();
  TCarPtr nearest;
  for (const auto& car : *l_Cars) {
    if (car != human && (!nearest || GetDistance(car->x, car->y, human->x, human->y) <
                                         GetDistance(nearest->x, nearest->y, human->x, human->y))) {
      nearest = car;
    }
  }
  human->direction = static_cast<float>(GetAngle(human->x, human->y, nearest->x, nearest->y));
  human->speed = 6;
  for (int i = 0; i < 30 && human->damage == 0; ++i) {
    g_GameClock += g_UpdateStep;
    TCar::UpdateAll();
    TParticle::UpdateParticlesAll();
  }
  nearest->AddDamage(100, 1);
  for (int i = 0; i < 8; ++i) {
    g_GameClock += g_UpdateStep;
    g_CurrentTrack->Update();
    TCar::UpdateAll();
    TParticle::UpdateParticlesAll();
  }
}

bool SetUpRace() {
  const std::string db = "/tmp/quorbit-bench-race-frame.db";
  std::remove(db.c_str());
  if (chdir(QUORBIT_DATA_DIR) != 0 || !InstallStartingDatabase(db) || g_Database.Open(db, 1) != 0) return false;
  g_ScreenW = kWidth;
  g_ScreenH = kHeight;
  g_Detail = 1;
  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  g_GameClock = 100000;
  g_RaceType = 1;
  g_View = 3;
  LoadGlowImage();
  TParticle::SetUpParticleImage();
  LoadShipTuning();
  g_StarField = StarField::Create(100);
  l_Cars.reset();
  for (int i = 1; i <= 12; ++i) TCar::Create(0, i);
  TCar::SetHumanRacer(1);
  TCar::ResetCarsAll(1);
  g_CurrentTrack = TTrack::Create();
  g_CurrentTrack->mode = 2;
  if (!g_CurrentTrack->LoadTrack("Lazcon", 0)) return false;
  g_CurrentTrack->racestatus = 1;
  // Settle the zoom and camera on the player's ship.
  for (int i = 0; i < 120; ++i) {
    g_GameClock += g_UpdateStep;
    g_CurrentTrack->Update();
    g_CurrentTrack->CheckInput();
    TCar::UpdateAll();
  }
  Crash();
  return true;
}

void TearDownRace() {
  l_Particles.clear();
  l_Cars.reset();
  g_CurrentTrack.reset();
  g_StarField.reset();
  g_Database.Close();
}

void RunFrames(benchmark::State& state, const char* videoDriver, const char* wantRenderer) {
  if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
  if (!plat::OpenGraphics(kWidth, kHeight, false) || plat::RendererName() != wantRenderer) {
    state.SkipWithError((std::string("no ") + wantRenderer + " renderer here").c_str());
    plat::CloseGraphics();
    return;
  }
  if (!SetUpRace()) {
    state.SkipWithError("could not set up the race (data folder, database or track)");
    TearDownRace();
    plat::CloseGraphics();
    return;
  }
  DrawRaceFrame(0.5f);  // textures made outside the timing
  for (auto _ : state) DrawRaceFrame(0.5f);
  if (const char* shot = std::getenv("QUORBIT_SHOT")) {
    const auto screen = plat::GrabScreen(0, 0, kWidth, kHeight);
    if (screen) plat::SavePixmapPNG(*screen, std::string(shot) + "_" + wantRenderer + ".png", 5);
  }
  TearDownRace();
  plat::CloseGraphics();
  unsetenv("SDL_VIDEODRIVER");
}

void BM_RaceFrameSoftware(benchmark::State& state) { RunFrames(state, "offscreen", "software"); }

void BM_RaceFrameOpenGL(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY (run under Xvfb for OpenGL)");
    return;
  }
  RunFrames(state, "x11", "opengl");
}

}  // namespace

BENCHMARK(BM_RaceFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceFrameOpenGL)->Unit(benchmark::kMillisecond);
