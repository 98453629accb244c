// Afterimages: a fast ship leaves fading, shrinking copies of itself behind.
#include <algorithm>

#include "race/car.h"
#include "race/ship_tuning.h"
#include "session/race_effects.h"

namespace {

constexpr float kFade = 0.85f;
constexpr float kShrink = 0.9f;
// 0.9^22 < 0.1: no afterimage outlives 22 updates.
constexpr float kGoneAlpha = 0.05f;
constexpr float kGoneScale = 0.1f;

}  // namespace

void UpdateAfterimages(TCar& ship, int clock) {
  std::vector<TBlur>& blur = ship.look.blur;
  const float top = g_ShipTuning.topspeed_standard;
  // Several updates at one clock time still leave one afterimage.
  if (clock > ship.look.lastblur && ship.speed > top * 0.5f) {
    float a = 0.2f;
    if (ship.kers > 0) a = static_cast<float>(a + ship.kers / 100);
    blur.push_back({static_cast<float>(static_cast<int>(ship.x)), static_cast<float>(static_cast<int>(ship.y)),
                    a * ship.speed / top, ship.direction, 1});
    ship.look.lastblur = clock;
  }
  for (TBlur& b : blur) {
    b.a *= kFade;
    b.s *= kShrink;
  }
  std::erase_if(blur, [](const TBlur& b) { return b.a < kGoneAlpha || b.s < kGoneScale; });
}
