// Drawing the weapons in the race view, blended between fixed updates.
#include "common/draw.h"
#include "platform/graphics.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "track/camera.h"

namespace {

// Weapons this far off the screen may still show a part of themselves.
constexpr double kOffScreen = 32;

// Mid-handled.
const plat::ImagePtr& Picture(TWeapon::Kind kind) {
  switch (kind) {
    case TWeapon::Kind::kPlasma: return img_Plasma;
    case TWeapon::Kind::kLaser: return img_Laser;
    case TWeapon::Kind::kMine: return img_Mine;
    case TWeapon::Kind::kMissile: return img_Missile;
    case TWeapon::Kind::kCannon: return img_Cannon;
    case TWeapon::Kind::kBomb: return img_Bomb;
  }
  // A value outside the six kinds falls back to the plasma picture.
  return img_Plasma;
}

}  // namespace

// Light blend and the track scale are set once for all weapons, drawn in list order so later ones
// lie on top; the state is set again afterwards so later drawing does not keep the last weapon's
// colour.
void TWeapon::DrawAll(const TRaceWorld& world, float tween) {
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  const float s = CurrentTrackScale();
  plat::SetScale(s, s);
  for (const TWeaponPtr& weapon : world.weapons) weapon->Draw(tween);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}

void TWeapon::Draw(float tween) const {
  const double t = tween;
  const double s = CurrentTrackScale();
  const double cx = g_CameraX * t + g_PrevCameraX * (1 - t);
  const double cy = g_CameraY * t + g_PrevCameraY * (1 - t);
  // Blends last and current places by tween: oldx 100, x 110, tween 0.25 and scale 2 give 102.5 ×
  // 2 = 205 plus the blended camera x.
  const double sx = cx + (x * t + oldx * (1 - t)) * s;
  const double sy = cy + (y * t + oldy * (1 - t)) * s;
  if (sx <= -kOffScreen || sx >= g_ScreenW + kOffScreen || sy <= -kOffScreen || sy >= g_ScreenH + kOffScreen) return;
  const plat::ImagePtr& img = Picture(kind);
  // An empty picture pointer draws nothing.
  if (!img) return;
  plat::SetRotation(direction);
  SetColourString(colour);
  plat::DrawImage(*img, static_cast<float>(sx), static_cast<float>(sy));
}
