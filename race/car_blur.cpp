// Afterimages: a fast ship leaves fading, shrinking copies of itself behind.
#include <algorithm>

#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"

namespace {

constexpr float kFade = 0.85f;
constexpr float kShrink = 0.9f;
// 0.9^22 < 0.1: no afterimage outlives 22 updates.
constexpr float kGoneAlpha = 0.05f;
constexpr float kGoneScale = 0.1f;

}  // namespace

TBlur TBlur::CreateBlur(int x, int y, float a, float r) {
  TBlur blur;
  blur.x = static_cast<float>(x);
  blur.y = static_cast<float>(y);
  blur.a = a;
  blur.r = r;
  blur.s = 1;
  return blur;
}

int TCar::UpdateBlur() {
  const int clock = world ? world->clock : g_GameClock;
  const float top = g_ShipTuning.topspeed_standard;
  // The clock is sampled once per loop iteration, so several updates in one
  // iteration still leave one afterimage.
  if (clock > lastblur && speed > top * 0.5f) {
    float a = 0.2f;
    if (kers > 0) a = static_cast<float>(a + kers / 100);
    l_blur.push_back(TBlur::CreateBlur(static_cast<int>(x), static_cast<int>(y), a * speed / top, direction));
    lastblur = clock;
  }
  for (TBlur& blur : l_blur) {
    blur.a *= kFade;
    blur.s *= kShrink;
  }
  std::erase_if(l_blur, [](const TBlur& blur) { return blur.a < kGoneAlpha || blur.s < kGoneScale; });
  return 0;
}
