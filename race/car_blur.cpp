// Afterimages: a fast ship leaves fading, shrinking copies of itself behind.
#include <algorithm>

#include "platform/graphics.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "track/camera.h"

namespace {

constexpr float kFade = 0.85f;
constexpr float kShrink = 0.9f;
// 0.9^22 < 0.1: no afterimage outlives 22 updates.
constexpr float kGoneAlpha = 0.05f;
constexpr float kGoneScale = 0.1f;
constexpr float kMargin = 32;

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

int TCar::DrawBlur(float /*tween*/) const {
  if (!img) return 0;
  // Afterimages stand where the ship was at an update, so they follow the
  // latest camera rather than the blended one.
  const float s = CurrentTrackScale();
  plat::SetColor(255, 255, 255);
  for (const TBlur& blur : l_blur) {
    const auto bx = static_cast<float>(static_cast<int>(g_CameraX + blur.x * s));
    const auto by = static_cast<float>(static_cast<int>(g_CameraY + blur.y * s));
    if (bx <= -kMargin || bx >= g_ScreenW + kMargin || by <= -kMargin || by >= g_ScreenH + kMargin) continue;
    plat::SetAlpha(blur.a);
    plat::SetRotation(blur.r);
    plat::SetScale(blur.s * s, blur.s * s);
    plat::DrawImage(*img, bx, by);
  }
  plat::SetScale(1, 1);
  return 0;
}
