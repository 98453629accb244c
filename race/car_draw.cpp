// Drawing the ships in the race view, blended between fixed updates.
#include "common/draw.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "track/camera.h"

int TCar::DrawAll(const TRaceWorld& world, float tween) {
  for (const auto& car : world.cars) car->Draw(tween);
  // Afterimages lie over every ship, in the additive blend Draw leaves.
  for (const auto& car : world.cars) car->DrawBlur(tween);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  return 0;
}

// Blends last and current positions by tween (tween 0.25, oldx 100, x 140 gives 110), scales by
// the track scale, then adds the camera, which is blended the same way.
int TCar::Draw(float tween, float alpha) const {
  const double t = tween;
  const float s = CurrentTrackScale();
  plat::SetScale(s, s);
  const double px = (x * t + oldx * (1 - t)) * s;
  const double py = (y * t + oldy * (1 - t)) * s;
  const double cx = g_CameraX * t + g_PrevCameraX * (1 - t);
  const double cy = g_CameraY * t + g_PrevCameraY * (1 - t);
  const auto qx = static_cast<float>(cx + px);
  const auto qy = static_cast<float>(cy + py);
  SetDrawState(255, 255, 255, alpha, plat::kLightBlend);
  plat::SetRotation(direction);
  // The 32-pixel margin keeps a ship that is partly off the screen edge drawn.
  const bool onScreen = qx > -32 && qx < g_ScreenW + 32 && qy > -32 && qy < g_ScreenH + 32;
  // A destroyed or off-screen ship is skipped, but its collision circles below are still drawn.
  if (damage < 100 && onScreen) {
    if (img) plat::DrawImage(*img, qx, qy);
    // An active weapon shield is drawn instead of the hit flash, at 1.2 times the ship's scale.
    if (weaponshieldalpha > 0) {
      // New colours every frame make the weapon shield flicker.
      plat::Random& fx = plat::FxRandom();
      plat::SetColor(fx.Rand(1, 255), fx.Rand(1, 255), fx.Rand(1, 255));
      plat::SetAlpha(weaponshieldalpha * alpha);
      plat::SetScale(s * 1.2f, s * 1.2f);
      if (img_Shield) plat::DrawImage(*img_Shield, qx, qy);
      plat::SetColor(255, 255, 255);
      plat::SetScale(s, s);
    } else if (shieldalpha > 0) {
      // The hit flash is tinted with the ship's own colour.
      SetColourString(colour);
      plat::SetAlpha(shieldalpha * alpha);
      if (img_Shield) plat::DrawImage(*img_Shield, qx, qy);
      plat::SetColor(255, 255, 255);
    }
    plat::SetRotation(0);
  }
  // Full alpha again, so the collision circles are drawn opaque whatever alpha the ship had.
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  if (g_ShipTuning.showcollcircles != 0) {
    for (const TCollCircle* circle : {&coll_fleft, &coll_fright, &coll_left, &coll_right}) circle->Draw();
  }
  plat::SetAlpha(1);
  return 0;
}
