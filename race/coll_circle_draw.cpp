// The feeler circles' debug display (Engine.ini "showcollcircles").
#include "platform/graphics.h"
#include "race/coll_circle.h"
#include "track/camera.h"

int TCollCircle::Draw() const {
  const float s = CurrentTrackScale();
  if (mystate == 0) {
    plat::SetColor(255, 255, 255);
  } else {
    plat::SetColor(255, 0, 0);
  }
  plat::SetAlpha(0.1f);
  plat::SetScale(1, 1);
  // mysize is the radius the check uses: the disc drawn is the one tested.
  const float r = mysize * s;
  const auto cx = static_cast<float>(static_cast<int>(g_CameraX + static_cast<float>(myx) * s));
  const auto cy = static_cast<float>(static_cast<int>(g_CameraY + static_cast<float>(myy) * s));
  plat::DrawOval(cx - r, cy - r, 2 * r, 2 * r);
  plat::SetAlpha(1);
  plat::SetColor(255, 255, 255);
  return 0;
}
