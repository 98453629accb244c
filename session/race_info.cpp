// The end of a race: the results screen and the finishing of the result with
// invented times for computer ships still racing, and points.
#include <string>
#include <vector>

#include "common/text_format.h"
#include "fx/ship_pictures.h"
#include "gui/gui.h"
#include "platform/random.h"
#include "race/car.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "track/track.h"

namespace {

constexpr int kTournamentRace = 2;
enum Column { kPosition = 0, kPilot = 1, kTime = 2, kPointsOrLaps = 3 };

}  // namespace

void ShowRaceResults() {
  const std::string name = g_Race.track ? g_Race.track->name : std::string();
  // Headless races (racesim, tests) have no skin to show it on.
  if (gui::FindGadget("pan_raceinfo")) gui::SwitchScreen("screen_raceinfo");
  const bool tournament = g_RaceType == kTournamentRace;
  gui::SetText(gui::FindGadget("pan_raceinfo/lbl_title"),
               tournament ? TLocale::getText("Race") + " " + std::to_string(g_RaceNumber) + " : " + name : name);
  gui::Gadget* table = gui::FindGadget("pan_raceinfo/tbl_info");
  gui::ClearRows(table);
  gui::SetImageWidth(table, kPilot, 32);
  gui::SetColumnHeading(table, kPointsOrLaps, TLocale::getText(tournament ? "Points" : "Laps"));

  // A copy: a ship completing a lap refreshes the table in the middle of the
  // update that walks the roster.
  std::vector<TCarPtr> order = g_Race.cars;
  SortCars(order, TShipOrder::kFinish, g_Race.track.get());
  // While the race runs the ships' positions are the rules' (race order,
  // kept by every update; the pilots and the pads read them): the table
  // shown after a lap must not change the race, or the race's run would
  // not play back as it was raced.
  const bool running = g_PlayMode == TPlayMode::kRacing || g_PlayMode == TPlayMode::kPaused;
  int p = 1;
  int humanRow = -1;
  for (const auto& car : order) {
    std::string time = FormatRaceTime(car->racefinishtime, 0);
    std::string last = std::to_string(GetPositionPoints(p));
    if (car->racefinishtime == 0) {
      time = TLocale::getText(car->damage >= 100 ? "Eliminated" : "Racing");
      last = "0";
    }
    if (!tournament) last = std::to_string(car->lapscomplete < 0 ? 0 : car->lapscomplete);
    if (!running) car->position = p;
    if (car->controller == 1) humanRow = p - 1;
    gui::AddRow(table, {std::to_string(p), " " + car->name, time, last});
    ++p;
  }
  int row = 0;
  for (const auto& car : order) gui::SetCellImage(table, row++, kPilot, ShipTablePicture(car->id));
  gui::SelectRow(table, humanRow);
}

void FinishRace(TRaceWorld& world) {
  LogWrite("Finish Race");

  TCar::UpdatePositionsAll(world);
  SortCars(world.cars, TShipOrder::kFinish, world.track.get());
  // Ships still racing are placed behind the last time seen so far. A ship
  // without a time of its own (the player's, a wreck) passes that time on
  // rather than its 0, so nobody after it gets a time ahead of the winner's.
  int previous = 0;
  for (const auto& car : world.cars) {
    LogWrite(car->name + " " + std::to_string(car->racefinishtime));
    if (car->racefinishtime == 0 && car->controller != 1 && car->damage < 100) {
      car->racefinishtime = previous + world.random.Rand(500, 2500);
      // After any ship that really crossed in the same ms.
      car->finishcrossing = world.racestarttime + car->racefinishtime + 1.0;
    }
    if (car->racefinishtime > 0) previous = car->racefinishtime;
  }
  int p = 1;
  for (const auto& car : world.cars) {
    const int points = GetPositionPoints(p++);
    LogWrite(car->name + ":+" + std::to_string(points));
    if (car->racefinishtime > 0) car->pts += points;
  }
}
