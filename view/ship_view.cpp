/*
 * Draws the race's ships with their shields, afterimages and debug feeler circles, the weapons,
 * the ships' map markers and both ghost ships. Moving things are placed by blending their last
 * update's position (oldx, oldy) with the current one by tween, and the camera is blended the same
 * way from g_PrevCameraX and g_PrevCameraY; afterimages and feelers use only the latest camera.
 * Each step sets the platform's shared colour, alpha, scale, rotation or blend before drawing, so
 * the order of calls inside a function matters. Ghosts are throwaway TCar values handed to
 * DrawShip with kGhostAlpha.
 */
#include "view/ship_view.h"

#include "common/camera.h"
#include "common/draw.h"
#include "fx/ship_pictures.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "race/car.h"
#include "race/coll_circle.h"
#include "race/ghost_lap.h"
#include "race/ship_tuning.h"
#include "race/weapon.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "track/track.h"

namespace {

// Ships and weapons this far off the screen may still show a part of themselves.
constexpr float kMargin = 32;
// The map draws a 256-unit grid cell as 16 pixels.
constexpr double kMapDivisor = 16;
// Alpha DrawShip is given for both the player's ghost lap and the online ghost.
constexpr float kGhostAlpha = 0.35f;

// The feeler circle's debug display (Engine.ini "showcollcircles") of its
// last placement: white, red while it holds a ship. The disc drawn is the
// one tested.
void DrawFeeler(const TCollCircle& circle) {
  const float s = g_CameraScale;
  // Any nonzero state counts as holding a ship and turns the disc red.
  if (circle.mystate == 0) {
    plat::SetColor(255, 255, 255);
  } else {
    plat::SetColor(255, 0, 0);
  }
  plat::SetAlpha(0.1f);
  plat::SetScale(1, 1);
  const float r = circle.mysize * s;
  // The circle's world position is scaled and offset by the latest camera, then truncated to whole
  // pixels.
  const auto cx = static_cast<float>(static_cast<int>(g_CameraX + static_cast<float>(circle.myx) * s));
  const auto cy = static_cast<float>(static_cast<int>(g_CameraY + static_cast<float>(circle.myy) * s));
  // DrawOval takes a top-left corner and a size: a mysize of 10 at scale 0.5 gives r 5, an oval 10
  // wide starting at cx - 5.
  plat::DrawOval(cx - r, cy - r, 2 * r, 2 * r);
  plat::SetAlpha(1);
  plat::SetColor(255, 255, 255);
}

// Mid-handled.
const plat::ImagePtr& WeaponPicture(TWeapon::Kind kind) {
  switch (kind) {
    case TWeapon::Kind::kPlasma: return img_Plasma;
    case TWeapon::Kind::kLaser: return img_Laser;
    case TWeapon::Kind::kMine: return img_Mine;
    case TWeapon::Kind::kMissile: return img_Missile;
    case TWeapon::Kind::kCannon: return img_Cannon;
    case TWeapon::Kind::kBomb: return img_Bomb;
  }
  // Reached only for a value outside the listed kinds; the plasma picture stands in.
  return img_Plasma;
}

void DrawWeapon(const TWeapon& weapon, float tween) {
  const double t = tween;
  const double s = g_CameraScale;
  // t 0 gives the previous camera, t 1 the current one: previous 100, current 200 and t 0.25 give
  // 125.
  const double cx = g_CameraX * t + g_PrevCameraX * (1 - t);
  const double cy = g_CameraY * t + g_PrevCameraY * (1 - t);
  const double sx = cx + (weapon.x * t + weapon.oldx * (1 - t)) * s;
  const double sy = cy + (weapon.y * t + weapon.oldy * (1 - t)) * s;
  // Culls on the centre only, with kMargin of slack so a picture half off the edge still shows.
  if (sx <= -kMargin || sx >= g_ScreenW + kMargin || sy <= -kMargin || sy >= g_ScreenH + kMargin) return;
  const plat::ImagePtr& img = WeaponPicture(weapon.kind);
  if (!img) return;
  plat::SetRotation(weapon.direction);
  SetColourString(weapon.colour);
  plat::DrawImage(*img, static_cast<float>(sx), static_cast<float>(sy));
}

void DrawOnMap(const TCar& ship, const TTrack& track) {
  // Wrecks (damage 100 or more) show at quarter strength.
  plat::SetAlpha(ship.damage >= 100 ? 0.25f : 1.0f);
  // World coordinates divided by 16 plus the track's map offset: x 1024 lands 64 pixels right of
  // mapoffsetx.
  const auto mx = static_cast<float>(track.mapoffsetx + ship.x / kMapDivisor);
  const auto my = static_cast<float>(track.mapoffsety + ship.y / kMapDivisor);
  // A ship with controller 1 gets a disc of its colour under its marker, at 0.3 scale.
  if (ship.controller == 1 && img_Shield) {
    plat::SetRotation(0);
    plat::SetScale(0.3f, 0.3f);
    SetColourString(ship.colour);
    plat::DrawImage(*img_Shield, mx, my);
    // Back to white so the ship picture is not tinted by the disc's colour.
    plat::SetColor(255, 255, 255);
  }
  plat::SetRotation(ship.direction);
  plat::SetScale(0.4f, 0.4f);
  if (const plat::ImagePtr picture = ShipPicture(ship.id)) plat::DrawImage(*picture, mx, my);
}

}  // namespace

void DrawShips(const TRaceWorld& world, float tween) {
  for (const auto& car : world.cars) DrawShip(*car, tween);
  // Afterimages lie over every ship, in the additive blend DrawShip leaves.
  for (const auto& car : world.cars) DrawShipBlur(*car);
  // DrawShip leaves the camera scale set, so it is undone here.
  plat::SetScale(1, 1);
  plat::SetRotation(0);
}

void DrawShip(const TCar& ship, float tween, float alpha) {
  const double t = tween;
  const float s = g_CameraScale;
  plat::SetScale(s, s);
  // Screen offset of the ship from the camera, blended between the last update and this one, in
  // pixels.
  const double px = (ship.x * t + ship.oldx * (1 - t)) * s;
  const double py = (ship.y * t + ship.oldy * (1 - t)) * s;
  const double cx = g_CameraX * t + g_PrevCameraX * (1 - t);
  const double cy = g_CameraY * t + g_PrevCameraY * (1 - t);
  const auto qx = static_cast<float>(cx + px);
  const auto qy = static_cast<float>(cy + py);
  // The caller's alpha multiplies every part of the ship, so a ghost's shields are faint too.
  SetDrawState(255, 255, 255, alpha, plat::kLightBlend);
  plat::SetRotation(ship.direction);
  const bool onScreen = qx > -kMargin && qx < g_ScreenW + kMargin && qy > -kMargin && qy < g_ScreenH + kMargin;
  // Wrecks and ships outside the margin draw no picture or shield, but their feelers below still
  // draw.
  if (ship.damage < 100 && onScreen) {
    if (const plat::ImagePtr picture = ShipPicture(ship.id)) plat::DrawImage(*picture, qx, qy);
    // The weapon shield wins over the ordinary shield; only one of the two is drawn.
    if (ship.weaponshieldalpha > 0) {
      // New colours every frame make the weapon shield flicker.
      plat::Random& fx = plat::FxRandom();
      plat::SetColor(fx.Rand(1, 255), fx.Rand(1, 255), fx.Rand(1, 255));
      plat::SetAlpha(ship.weaponshieldalpha * alpha);
      // The weapon shield is 1.2 times the ship's size; the scale is put back for what follows.
      plat::SetScale(s * 1.2f, s * 1.2f);
      if (img_Shield) plat::DrawImage(*img_Shield, qx, qy);
      plat::SetColor(255, 255, 255);
      plat::SetScale(s, s);
    } else if (ship.shieldalpha > 0) {
      SetColourString(ship.colour);
      plat::SetAlpha(ship.shieldalpha * alpha);
      if (img_Shield) plat::DrawImage(*img_Shield, qx, qy);
      plat::SetColor(255, 255, 255);
    }
    plat::SetRotation(0);
  }
  // Feelers draw at full alpha with normal white state, whatever alpha the ship had.
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  if (g_ShipTuning.showcollcircles != 0) {
    // All four feeler circles of the ship are shown.
    for (const TCollCircle* circle : {&ship.coll_fleft, &ship.coll_fright, &ship.coll_left, &ship.coll_right}) {
      DrawFeeler(*circle);
    }
  }
  plat::SetAlpha(1);
}

void DrawShipBlur(const TCar& ship) {
  // Without a ship picture there are no afterimages at all.
  const plat::ImagePtr picture = ShipPicture(ship.id);
  if (!picture) return;
  // Afterimages stand where the ship was at an update, so they follow the
  // latest camera rather than the blended one.
  const float s = g_CameraScale;
  plat::SetColor(255, 255, 255);
  for (const TBlur& blur : ship.look.blur) {
    const auto bx = static_cast<float>(static_cast<int>(g_CameraX + blur.x * s));
    const auto by = static_cast<float>(static_cast<int>(g_CameraY + blur.y * s));
    if (bx <= -kMargin || bx >= g_ScreenW + kMargin || by <= -kMargin || by >= g_ScreenH + kMargin) continue;
    plat::SetAlpha(blur.a);
    plat::SetRotation(blur.r);
    // Each afterimage keeps its own size factor, multiplied by the camera scale.
    plat::SetScale(blur.s * s, blur.s * s);
    plat::DrawImage(*picture, bx, by);
  }
  plat::SetScale(1, 1);
}

void DrawWeapons(const TRaceWorld& world, float tween) {
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  const float s = g_CameraScale;
  plat::SetScale(s, s);
  for (const TWeaponPtr& weapon : world.weapons) DrawWeapon(*weapon, tween);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}

void DrawShipsOnMap(const TRaceWorld& world) {
  // With no track loaded no markers are drawn.
  if (!world.track) return;
  plat::SetScale(0.5f, 0.5f);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  for (const auto& car : world.cars) DrawOnMap(*car, *world.track);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
}

namespace {

// The online ghost where its run had it at this update of the live race.
void DrawOnlineGhost(float tween) {
  const TOnlineGhost& online = g_Race.onlineghost;
  // The number of control inputs the live run has recorded is its update count, used as a 1-based
  // index into the ghost's path.
  const size_t update = g_RaceRun.controls.size();
  // Nothing before the first update, for an inactive ghost, or once the live race has run past the
  // end of the ghost's path.
  if (!online.Active() || update == 0 || update > online.path.size()) return;
  const TGhostPoint& now = online.path[update - 1];
  // At the first update both points are the same, so the ghost does not slide.
  const TGhostPoint& before = online.path[update > 1 ? update - 2 : 0];
  TCar ghost;
  ghost.id = online.shipid;
  ghost.x = now.x;
  ghost.y = now.y;
  ghost.oldx = before.x;
  ghost.oldy = before.y;
  ghost.direction = now.direction;
  DrawShip(ghost, tween, kGhostAlpha);
}

}  // namespace

void DrawGhostLap(float tween) {
  // A leaderboard time's ghost was asked for: it shows whatever the option.
  DrawOnlineGhost(tween);
  // The player's own ghost obeys the option; the online ghost above does not.
  if (g_ShowGhost == 0) return;
  const TCarPtr player = g_Race.PlayersShip();
  // The ghost frame must lie from 1 to the recorded lap's length, else no ghost is drawn.
  if (!player || player->link_CurrentGhostFrame < 1 || player->link_CurrentGhostFrame > player->l_GhostLap.size()) {
    return;
  }
  // Drawn as a ship of its own that is in no race.
  TCar ghost;
  ghost.id = player->ghostrecorder.shipid;
  ghost.x = player->gx;
  ghost.y = player->gy;
  ghost.oldx = player->oldgx;
  ghost.oldy = player->oldgy;
  ghost.direction = player->gdirection;
  DrawShip(ghost, tween, kGhostAlpha);
}
