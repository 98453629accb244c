// One race frame's worth of effects at 1280x720: updating and drawing a full
// particle list (1001, topped up every frame with a race's mix) plus the star
// field at 100 stars per layer, each frame presented at once. Time is wall
// time and CPU the whole process's (the GL driver rasterises on threads of
// its own). Two back ends:
//   software - SDL's software renderer on the offscreen video driver;
//   opengl   - SDL's OpenGL renderer on the X display in DISPLAY (Xvfb).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fx/particle.h"
#include "fx/star_field.h"
#include "platform/graphics.h"
#include "shell/globals.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Keeps the list full with the mix a busy race makes: smoke, sparks and
// debris in bursts of one kind, as explosions make them, and now and then a
// shock ring (rings grow as they fade).
void TopUpParticles(int frame) {
  static const int kinds[] = {TParticle::kFlare, TParticle::kSpark, TParticle::kBits};
  for (int i = 0; l_Particles.size() <= static_cast<size_t>(kParticleCap); ++i) {
    const int x = (i * 97 + frame) % kWidth, y = (i * 61) % kHeight;
    if (i % 50 == 0) {
      TParticle::Ring(x, y, "", 1);
    } else {
      TParticle::Trail(x, y, "$FFFF8020", static_cast<float>(i % 360), 2, 1.25f, 1.5f, kinds[(i / 40) % 3]);
    }
  }
}

void RunFrames(benchmark::State& state, const char* videoDriver, const char* wantRenderer) {
  if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
  if (chdir(QUORBIT_DATA_DIR) != 0 || !plat::OpenGraphics(kWidth, kHeight, false) ||
      plat::RendererName() != wantRenderer) {
    state.SkipWithError((std::string("no ") + wantRenderer + " renderer here").c_str());
    plat::CloseGraphics();
    return;
  }
  plat::SetFlipWaits(false);
  g_Detail = 1;
  TParticle::SetUpParticleImage();
  const auto field = StarField::Create(100);
  int frame = 0;
  for (auto _ : state) {
    TopUpParticles(frame);
    g_GameClock += 16;
    plat::Cls();
    plat::SetBlend(plat::kLightBlend);
    field->draw(frame * 3.0, frame * 2.0, -0.01);
    TParticle::UpdateParticlesAll();
    TParticle::DrawParticlesAll(1);
    plat::Flip(true);
    ++frame;
  }
  state.counters["particles"] = static_cast<double>(l_Particles.size());
  l_Particles.clear();
  plat::SetFlipWaits(true);
  plat::CloseGraphics();
  unsetenv("SDL_VIDEODRIVER");
}

void BM_EffectsSoftware(benchmark::State& state) { RunFrames(state, "offscreen", "software"); }

void BM_EffectsOpenGL(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY (run under Xvfb for OpenGL)");
    return;
  }
  RunFrames(state, "x11", "opengl");
}

}  // namespace

BENCHMARK(BM_EffectsSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_EffectsOpenGL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
