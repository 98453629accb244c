// The player's race display: lap counter (ships left in eliminator and
// survival races), lap time, lap record, the weapon
// held, the damage meter and the position ladder. Once the ship's race is
// over it gives way to the results screen: at once for a ship that finished,
// 2500 ms after the wreck for a destroyed one.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "common/draw.h"
#include "common/text_format.h"
#include "gui/gui.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "race/race_world.h"
#include "fx/ship_pictures.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "shell/locale.h"
#include "shell/startup_media.h"
#include "track/track.h"
#include "view/race_display.h"
#include "view/race_display_layout.h"
#include "view/track_view.h"

namespace {

constexpr int kWreckShownMs = 2500;
constexpr int kTableRefreshMs = 500;
constexpr int kEliminator = 3;
constexpr int kSurvival = 4;
// Races of laps no one counts: the display shows the ships left instead.
constexpr int kEndlessLaps = 99;
constexpr float kLadderShipScale = 0.75f;
const char* const kNoTime = "--:--:--";

// What the display keeps from frame to frame and race to race.
struct Kept {
  bool labelMade = false;
  std::string lapLabel;
  std::string shipsLabel;
  std::string lapCounter;
  std::string lapTime;
  int lastTableRefresh = 0;  // game clock
};

Kept& Display() {
  static Kept kept;
  return kept;
}

// The icon of a weapon code; none for 0 and unknown codes.
const plat::Image* WeaponIcon(int weapon) {
  const plat::ImagePtr* icons[] = {nullptr,       &img_Plasma, &img_Plasma3, &img_Laser,  &img_Laser3,       &img_Mine,
                                   &img_Missile, &img_Turbo,  &img_Cannon,  &img_WeaponShield, &img_Bomb};
  if (weapon < 1 || weapon > 10 || !*icons[weapon]) return nullptr;
  return icons[weapon]->get();
}

float TextWidth(const std::string& text) { return static_cast<float>(plat::TextWidth(text)); }

// A dark plate under a piece of the display: white text drawn additively
// over the bright glow of a wall or a pad would vanish into it.
constexpr float kPlateAlpha = 0.6f;
void Plate(float x, float y, float w, float h) {
  SetDrawState(0, 0, 0, kPlateAlpha, plat::kAlphaBlend);
  plat::SetScale(1, 1);
  plat::DrawRect(x, y, w, h);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}

}  // namespace

void ForgetRaceDisplay() { Display() = Kept{}; }

std::string FormatGhostGap(int ms) {
  const int size = ms < 0 ? -ms : ms;
  char text[32];
  std::snprintf(text, sizeof text, "%c%d.%03d", ms <= 0 ? '-' : '+', size / 1000, size % 1000);
  return text;
}

void DrawRaceDisplay(const TCar& ship) {
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  if (!ship.world || !ship.world->track) return;
  TTrack* track = ship.world->track.get();
  Kept& kept = Display();
  const int clock = g_GameClock;
  if (ship.RaceIsOver() != 0 && clock > ship.dietime + kWreckShownMs) {
    if (clock > kept.lastTableRefresh + kTableRefreshMs) {
      ShowRaceResults();
      kept.lastTableRefresh = clock;
    }
    SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
    gui::Refresh();
    SetDrawState(255, 255, 255, 1, plat::kLightBlend);
    return;
  }

  const int shownLap = std::min(ship.lapscomplete, ship.world->totallaps - 1);
  if (ship.lapscomplete < 0) kept.lapTime = kNoTime;
  if (!kept.labelMade) {
    kept.lapLabel = TLocale::getText("Lap", "") + " ";
    kept.shipsLabel = TLocale::getText("Ships left", "") + " ";
    kept.labelMade = true;
  }
  if (g_PlayMode == TPlayMode::kEditing) return;

  const bool lastShipStanding = ship.world->type == kEliminator || ship.world->type == kSurvival;
  if (lastShipStanding) {
    const auto left = std::count_if(ship.world->cars.begin(), ship.world->cars.end(),
                                    [](const TCarPtr& car) { return car->damage < 100; });
    kept.lapCounter = kept.shipsLabel + std::to_string(left);
  } else {
    kept.lapCounter = kept.lapLabel + std::to_string(shownLap + 1) + " / " + std::to_string(ship.world->totallaps);
  }
  const bool lapCounterShown = lastShipStanding || ship.world->totallaps < kEndlessLaps;
  if (ship.lapstarttime > 0 && g_PlayMode == TPlayMode::kRacing) kept.lapTime = FormatRaceTime(clock - ship.lapstarttime, 0);
  const std::string record = FormatRaceTime(ship.world->laprecord, 0);
  float widest = std::max({TextWidth(kept.lapTime), TextWidth(record), TextWidth("00:00:000")});
  if (lapCounterShown) widest = std::max(widest, TextWidth(kept.lapCounter));
  const RaceDisplayLayout l = LayoutRaceDisplay(g_ScreenW, g_ScreenH, RaceMiniMapArea(*track), widest);
  const float k = l.k;
  const auto lineH = static_cast<float>(plat::TextHeight(record)) * k;
  const float textTop = lapCounterShown ? l.lapY : l.timeY;
  Plate(l.textX - 8 * k, textTop - 3 * k, widest * k + 14 * k, l.recordY + lineH - textTop + 6 * k);
  const bool meterShown = ship.world->type != kEliminator;
  const float weaponTop = l.weaponY - 26 * k;
  const float weaponBottom = meterShown ? l.meterY + 30 * k : l.weaponY + 26 * k;
  Plate(l.weaponX - 36 * k, weaponTop, 72 * k, weaponBottom - weaponTop);

  if (lapCounterShown) DrawTextAligned(kept.lapCounter, l.textX, l.lapY, 0, 0, k, 1);
  DrawTextAligned(kept.lapTime, l.textX, l.timeY, 0, 0, k, 1);
  plat::SetColor(0, 150, 0);
  DrawTextAligned(record, l.textX, l.recordY, 0, 0, k, 1);
  // The live gap to a leaderboard time's ghost, at the last line both passed.
  if (const std::optional<int> gap = ship.world->onlineghost.Gap()) {
    const int ms = *gap * g_UpdateStep;
    plat::SetColor(ms <= 0 ? 80 : 255, ms <= 0 ? 220 : 90, 80);
    DrawTextAligned(FormatGhostGap(ms), l.textX, l.recordY + lineH * 1.25f, 0, 0, k, 1);
  }

  SetColourString(ship.colour);
  plat::SetScale(k, k);
  if (const plat::Image* icon = WeaponIcon(ship.weapon)) plat::DrawImage(*icon, l.weaponX, l.weaponY);
  if (img_Container) plat::DrawImage(*img_Container, l.weaponX, l.weaponY);

  if (meterShown) {
    plat::SetColor(255, 0, 0);
    if (img_DamageMeter) plat::DrawImage(*img_DamageMeter, l.meterX, l.meterY);
    const float bar = static_cast<float>(std::clamp(ship.damage, 0.0, 100.0) / 2);
    if (bar > 0) plat::DrawRect(l.barX, l.barY, bar, 6);
  }

  // The ladder: the ships in ranking order, each row sliding to its new place.
  const float shipScale = kLadderShipScale * k;
  if (!ship.world->cars.empty()) {
    const float half = 16 * k;  // a ship's picture at ladder size, and a little
    Plate(l.ladderX - half, l.ladderTop - half, 2 * half,
          l.ladderStep * static_cast<float>(ship.world->cars.size() - 1) + 2 * half);
    plat::SetScale(shipScale, shipScale);
    const auto step = static_cast<float>(GameSpeedFactor()) * k;
    float row = l.ladderTop;
    for (const auto& car : ship.world->cars) {
      // A ship not on the ladder yet slides in from the screen's foot.
      float& at = car->look.ladderrow;
      if (at < 0) at = static_cast<float>(g_ScreenH);
      at = ship.world->racestatus == 0 ? row : SlideTowards(at, row, step);
      row += l.ladderStep;
      plat::SetAlpha(car->damage >= 100 ? 0.25f : 1.0f);
      if (const plat::ImagePtr picture = ShipPicture(car->id)) plat::DrawImage(*picture, l.ladderX, car->look.ladderrow);
      if (car->controller != 1) continue;
      if (img_Shield) plat::DrawImage(*img_Shield, l.ladderX, car->look.ladderrow);
      const std::string place = OrdinalText(car->position);
      const float placeW = TextWidth(place) * k;
      Plate(l.ordinalRight - placeW - 4 * k, car->look.ladderrow - lineH / 2 - 2 * k, placeW + 8 * k, lineH + 4 * k);
      DrawTextAligned(place, l.ordinalRight - placeW, car->look.ladderrow, 0, 1, k, 1);
      plat::SetScale(shipScale, shipScale);
    }
  }
  plat::SetScale(1, 1);
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  return;
}
