// Drawing the weapons in the race view, blended between fixed updates.
#include "common/draw.h"
#include "platform/graphics.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "track/camera.h"

namespace {

// Weapons this far off the screen may still show a part of themselves.
constexpr double kOffScreen = 32;

}  // namespace

void TWeapon::DrawAll(float tween) {
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  const float s = CurrentTrackScale();
  plat::SetScale(s, s);
  for (const TWeaponPtr& weapon : l_Weapons) weapon->Draw(tween);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}

void TWeapon::Draw(float tween) const {
  const double t = tween;
  const double s = CurrentTrackScale();
  const double cx = g_CameraX * t + g_PrevCameraX * (1 - t);
  const double cy = g_CameraY * t + g_PrevCameraY * (1 - t);
  const double sx = cx + (x * t + oldx * (1 - t)) * s;
  const double sy = cy + (y * t + oldy * (1 - t)) * s;
  if (sx <= -kOffScreen || sx >= g_ScreenW + kOffScreen || sy <= -kOffScreen || sy >= g_ScreenH + kOffScreen) return;
  if (!img) return;
  plat::SetRotation(direction);
  SetColourString(colour);
  plat::DrawImage(*img, static_cast<float>(sx), static_cast<float>(sy));
}
