/*
 * Runs a tournament chosen in the table. RunTournament finds it by name, and RunRaces plays its
 * tracks in order, shows the points standings after each race and settles the result after the
 * last. g_RaceNumber counts races from 1. g_RaceType is checked around every race, so once a race
 * leaves tournament mode the remaining tracks are passed over without racing or standings.
 */
#include "ui/tournament_run.h"

#include <string>

#include "common/difficulty.h"
#include "fx/ship_pictures.h"
#include "gui/gui.h"
#include "platform/quit_signal.h"
#include "progress/tournament.h"
#include "progress/tournament_settle.h"
#include "race/car.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "shell/menu_loop.h"
#include "shell/message_box.h"

namespace {

constexpr int kTournamentRace = 2;
enum StandingsColumn { kPilot = 1 };

// The name column of the selected tournament row; empty without a selection.
std::string ChosenTournament() {
  gui::Gadget* table = gui::FindGadget("pan_choosetournament/tbl_tournaments");
  const int row = gui::SelectedRow(table);
  return row < 0 ? std::string() : gui::CellText(table, row, 0);
}

// Handed to SettleTournament as its way to show a notice by key.
void Notice(const std::string& key) { MessageBox(key, 0); }

void RunRaces(const TTournament& t, const std::string& difficulty) {
  const int races = static_cast<int>(t.l_tracknames.size());
  g_RaceNumber = 1;
  for (const std::string& track : t.l_tracknames) {
    if (g_RaceType == kTournamentRace) StartRace(track);
    // A quit signal during a race stops the run before the standings or the settling.
    if (plat::QuitRequested()) return;
    if (g_RaceType == kTournamentRace) {
      const int standing = ShowTournamentInfo();
      // Both counts start at 1; for example, race 3 of 3 is the last.
      const bool last = g_RaceNumber == races;
      if (last) {
        const TCarPtr human = g_Race.HumanShip();
        // Settled with the player's standing and points, or with 0 points when no ship is the
        // player's.
        SettleTournament(t, difficulty, standing, human ? human->pts : 0, Notice);
      }
      // The menu loop gets 1 only when the player leads the standings after the final race, for
      // example standing 1 on race 3 of 3; otherwise it gets 0.
      RunMenuLoop(last && standing == 1 ? 1 : 0);
    }
    ++g_RaceNumber;
  }
}

}  // namespace

void RunTournament() {
  // Points are cleared before the name lookup, so they are reset even when no tournament matches.
  TCar::ResetPointsAll(g_Race);
  const std::string name = ChosenTournament();
  const std::string difficulty = DifficultyName();
  LogWrite("RunTournament: " + name + " " + difficulty);
  // Every tournament whose name matches is run, one after another.
  for (const TTournament& t : l_Tournaments) {
    if (t.name == name) RunRaces(t, difficulty);
  }
}

int ShowTournamentInfo() {
  gui::SwitchScreen("screen_tournamentinfo");
  gui::SetText(gui::FindGadget("pan_tournamentinfo/lbl_title"),
               TLocale::getText("Tournament") + " " + ChosenTournament());
  gui::Gadget* table = gui::FindGadget("pan_tournamentinfo/tbl_info");
  gui::ClearRows(table);
  gui::SetImageWidth(table, kPilot, 32);

  // Sorting g_Race.cars by points also fixes the order used for the rows and the pictures below.
  g_Race.Sort(TShipOrder::kPoints);
  int humanRow = -1;
  int standing = 1;
  for (const TCarPtr& car : g_Race.cars) {
    // Controller 1 marks the player; humanRow stays -1 when no car has it, so the function returns
    // 0.
    if (car->controller == 1) humanRow = standing - 1;
    gui::AddRow(table, {std::to_string(standing), car->name, std::to_string(car->pts)});
    ++standing;
  }
  int row = 0;
  // Pictures are set in a second pass, once all the rows exist, in the same sorted order.
  for (const TCarPtr& car : g_Race.cars) gui::SetCellImage(table, row++, kPilot, ShipTablePicture(car->id));
  gui::SelectRow(table, humanRow);
  return humanRow + 1;
}
