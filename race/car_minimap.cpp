// The ships on the corner map: small markers, the player's on a disc of its
// colour, wrecks faint.
#include "common/draw.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "shell/startup_media.h"
#include "track/track.h"

namespace {

// The map draws a 256-unit grid cell as 16 pixels.
constexpr double kMapDivisor = 16;

}  // namespace

int TCar::DrawAllMini(const TRaceWorld& world) {
  plat::SetScale(0.5f, 0.5f);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  for (const auto& car : world.cars) car->DrawMini();
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  return 0;
}

int TCar::DrawMini() const {
  const TTrack* track = world ? world->track.get() : nullptr;
  if (!track) return 0;
  plat::SetAlpha(damage >= 100 ? 0.25f : 1.0f);
  const auto mx = static_cast<float>(track->mapoffsetx + x / kMapDivisor);
  const auto my = static_cast<float>(track->mapoffsety + y / kMapDivisor);
  if (controller == 1 && img_Shield) {
    plat::SetRotation(0);
    plat::SetScale(0.3f, 0.3f);
    SetColourString(colour);
    plat::DrawImage(*img_Shield, mx, my);
    plat::SetColor(255, 255, 255);
  }
  plat::SetRotation(direction);
  plat::SetScale(0.4f, 0.4f);
  if (img) plat::DrawImage(*img, mx, my);
  return 0;
}
