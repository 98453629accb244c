// After a ship has moved: keep it on the track's area, bounce it off walls
// and resolve contacts with other ships. Contacts are answered by undoing
// the move and knock-back velocity, never by separating the bodies.
#include <cmath>

#include "common/geometry.h"
#include "race/car.h"
#include "race/ship_tuning.h"
#include "track/track.h"

namespace {

// Ships are circles of radius 13.5 to each other.
constexpr double kContactDistance = 27;
// Contacts are judged this far behind the ship, along its heading.
constexpr double kContactOffset = 10;

}  // namespace

int TCar::CheckCollisions() {
  KeepInTrackArea();
  if (RaceIsOver() == 0) CheckWalls();
  if (pitting == 0 && damage < 100) CheckShipContacts();
  return 0;
}

void TCar::KeepInTrackArea() {
  const TTrack* track = world->track.get();
  if (!track) return;
  // Only the axis that left the area goes back; the other keeps its move.
  const double m = track->mastertilesize;
  if (x < 0) x = oldx;
  if (y < 0) y = oldy;
  if (x > track->trackw * m) x = oldx;
  if (y > track->trackh * m) y = oldy;
}

void TCar::CheckShipContacts() {
  const double back = direction + 180.0;
  const double ox = CosDeg(back) * kContactOffset;
  const double oy = SinDeg(back) * kContactOffset;
  for (const auto& other : world->cars) {
    TCar& c = *other;
    if (&c == this || c.pitting != 0 || c.damage >= 100) continue;
    const double sx = x + ox, sy = y + oy;
    const double tx = c.x + ox, ty = c.y + oy;
    const double dx = tx - sx, dy = ty - sy;
    if (dx * dx + dy * dy >= kContactDistance * kContactDistance) continue;

    const double a = Atan2Deg(dy, dx);  // from this ship towards c
    // A weapon shield holds its ship in place against an unshielded one.
    if (weaponshieldalpha <= 0 || c.weaponshieldalpha != 0) {
      xvel += CosDeg(a + 180) * c.speed * 0.25;
      yvel += SinDeg(a + 180) * c.speed * 0.25;
    }
    if (c.weaponshieldalpha <= 0 || weaponshieldalpha != 0) {
      c.xvel += CosDeg(a) * speed * 0.25;
      c.yvel += SinDeg(a) * speed * 0.25;
    }
    if (RaceIsOver() == 0 && c.RaceIsOver() == 0) {
      const float amount =
          static_cast<float>((std::fabs(speed) + std::fabs(c.speed)) * 0.1 * g_ShipTuning.damage_cars);
      AddDamage(amount, 0);
      c.AddDamage(amount, 0);
    }
    ReportAt(TRaceEventKind::kShipContact, sx, sy, c.id);
    c.ReportAt(TRaceEventKind::kContactSide, tx, ty, id);
  }
}
