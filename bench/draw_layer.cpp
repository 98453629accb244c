// One busy frame of the drawing layer at 1280x720: 1000 rotated, tinted
// sprites, 500 lines and 100 lines of text, presented at once. Two back ends:
//   software - SDL's software renderer on the offscreen video driver;
//   opengl   - SDL's OpenGL renderer on the X display in DISPLAY (Xvfb).
// Time is wall time per frame; CPU is the whole process's, so the GL
// driver's own threads count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

plat::ImagePtr MakeSprite() {
  // A 32x32 ship-sized picture with a masked border, like the game's sprites.
  plat::Pixmap p(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool edge = x < 2 || y < 2 || x > 29 || y > 29;
      p.WritePixel(x, y, edge ? 0xFFFF00FF : 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8 | 0xC0);
    }
  }
  plat::ImagePtr image = plat::ImageFromPixmap(p);
  plat::MidHandleImage(*image);
  return image;
}

void DrawFrame(const plat::Image& sprite, int frame) {
  plat::SetClsColor(0, 0, 20);
  plat::Cls();
  plat::SetAlpha(1);
  for (int i = 0; i < 1000; ++i) {
    plat::SetBlend(i % 3 == 0 ? plat::kLightBlend : plat::kAlphaBlend);
    plat::SetColor(128 + i % 128, 255 - i % 200, 64 + i % 192);
    plat::SetRotation(static_cast<float>((i * 37 + frame * 3) % 360));
    const float s = 0.5f + static_cast<float>(i % 10) / 10.0f;
    plat::SetScale(s, s);
    plat::DrawImage(sprite, static_cast<float>((i * 97) % kWidth), static_cast<float>((i * 61) % kHeight));
  }
  plat::SetRotation(0);
  plat::SetScale(1, 1);
  plat::SetBlend(plat::kAlphaBlend);
  for (int i = 0; i < 500; ++i) {
    plat::SetColor(255, i % 256, 0);
    plat::DrawLine(static_cast<float>(i * 2 % kWidth), 0, static_cast<float>((i * 7 + frame) % kWidth), kHeight - 1);
  }
  plat::SetColor(255, 255, 255);
  for (int i = 0; i < 100; ++i) {
    plat::DrawText("Lap 3/5  Best 1:02.345  Pos 4th  Ship " + std::to_string(i), static_cast<float>(i / 50 * 640),
                   static_cast<float>(i % 50 * 14));
  }
  plat::Flip(true);
}

void RunFrames(benchmark::State& state, const char* videoDriver, const char* wantRenderer) {
  if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
  if (!plat::OpenGraphics(kWidth, kHeight, false) || plat::RendererName() != wantRenderer) {
    state.SkipWithError((std::string("no ") + wantRenderer + " renderer here (got '" + plat::RendererName() + "')").c_str());
    plat::CloseGraphics();
    return;
  }
  plat::FontPtr font = plat::LoadFont(kFontPath, 12);
  if (!font) {
    state.SkipWithError("font missing");
    plat::CloseGraphics();
    return;
  }
  plat::SetFont(font);
  plat::SetFlipWaits(false);
  const plat::ImagePtr sprite = MakeSprite();
  int frame = 0;
  DrawFrame(*sprite, frame++);  // textures and glyphs made outside the timing
  for (auto _ : state) DrawFrame(*sprite, frame++);
  state.SetItemsProcessed(state.iterations());
  plat::SetFont(nullptr);
  plat::SetFlipWaits(true);
  plat::CloseGraphics();
  unsetenv("SDL_VIDEODRIVER");
}

void BM_FrameSoftware(benchmark::State& state) { RunFrames(state, "offscreen", "software"); }

void BM_FrameOpenGL(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY (run under Xvfb for OpenGL)");
    return;
  }
  RunFrames(state, "x11", "opengl");
}

}  // namespace

BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FrameOpenGL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
