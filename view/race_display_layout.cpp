#include "view/race_display_layout.h"

#include <algorithm>

namespace {

// The display was drawn for 600 lines; from 720 up it grows with the screen.
constexpr float kBaseHeight = 720;
constexpr float kEdgeGap = 12;  // least room between a text and the screen's right edge
constexpr float kMapGap = 10;   // least room between the map and the weapon
// Half the width of the weapon block: the damage meter (64) is wider than
// the container (44).
constexpr float kWeaponHalfW = 32;

}  // namespace

RaceDisplayLayout LayoutRaceDisplay(int screenW, int screenH, const MiniMapArea& map, float textWidth) {
  RaceDisplayLayout l;
  const auto w = static_cast<float>(screenW);
  const float k = std::max(1.0f, static_cast<float>(screenH) / kBaseHeight);
  l.k = k;
  // A long translation of "Lap" moves the column left rather than off the screen.
  l.textX = std::min(w - 225 * k, w - (kEdgeGap + textWidth) * k);
  l.lapY = 10 * k;
  l.timeY = 42 * k;
  l.recordY = 74 * k;

  l.weaponX = static_cast<float>(screenW / 2);
  if (map.w > 0) {
    const float clear = static_cast<float>(map.x + map.w) + (kMapGap + kWeaponHalfW) * k;
    l.weaponX = std::max(l.weaponX, clear);
    // No room beside the texts either: halfway between map and texts.
    if (l.weaponX + (kWeaponHalfW + kMapGap) * k > l.textX) {
      l.weaponX = (static_cast<float>(map.x + map.w) + l.textX) / 2;
    }
  }
  l.weaponY = 50 * k;
  l.meterX = l.weaponX - kWeaponHalfW * k;
  l.meterY = 69 * k;
  l.barX = l.weaponX - 25 * k;
  l.barY = 82 * k;

  l.ladderX = w - 32 * k;
  l.ladderTop = 124 * k;
  l.ladderStep = 25 * k;
  l.ordinalRight = w - 54 * k;
  return l;
}

float SlideTowards(float pos, float row, float step) {
  if (pos > row) return std::max(row, pos - step);
  if (pos < row) return std::min(row, pos + step);
  return pos;
}
