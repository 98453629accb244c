/*
 * Builds the ship choice table from the database's team rows and, on OK, turns the selected row
 * into the player's ship and runs the race or the tournament. Both SetUpShipTable and ShipChosen
 * take row i to be ship id i + 1, for pictures, lock lookups and the roster alike.
 */
#include "ui/ship_table.h"

#include <string>

#include "fx/particle.h"
#include "fx/ship_pictures.h"
#include "gui/gui.h"
#include "platform/image.h"
#include "platform/quit_signal.h"
#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "race/car.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/message_box.h"
#include "shell/music.h"
#include "shell/startup_media.h"
#include "ui/tournament_run.h"
#include "ui/track_table.h"

namespace {

constexpr int kShips = 12;
constexpr int kTournament = 2;
// The StepQuery result that means a row is ready; any other result ends the fill.
constexpr int kRowReady = 100;

gui::Gadget* Table() { return gui::FindGadget("pan_chooseship/tbl_ships"); }

bool Locked(int id) { return SQLGetInt("locked", "team", id) == 1; }

}  // namespace

void SetUpShipTable() {
  if (img_PadLock) plat::SetImageHandle(*img_PadLock, 16, 0);
  gui::Gadget* table = Table();
  gui::ClearRows(table);
  gui::FlushEvents();
  for (int column = 1; column <= 4; ++column) gui::SetColumnCentre(table, column, 60);
  gui::SetImageWidth(table, 0, 32);

  TSQLStatement query = g_Database.PrepareQuery("SELECT * FROM team");
  // Each team row becomes one table row, in query order, with its name and four ratings as text.
  while (g_Database.StepQuery(query) == kRowReady) {
    gui::AddRow(table, {g_Database.P(query, "name"), g_Database.P(query, "acceleration"),
                        g_Database.P(query, "topspeed"), g_Database.P(query, "handling"),
                        g_Database.P(query, "shield")});
  }
  g_Database.FinalizeQuery(query);

  // Pictures go on at most the first 12 rows: a locked ship gets the padlock, and an unlocked id
  // with no ship in the race gets no image.
  for (int i = 0; i < kShips && i < gui::RowCount(table); ++i) {
    if (SQLGetInt("locked", "team", i + 1) == 0) {
      const TCarPtr car = g_Race.ShipById(i + 1);
      gui::SetCellImage(table, i, 0, car ? ShipTablePicture(car->id) : nullptr);
    } else {
      gui::SetCellImage(table, i, 0, img_PadLock);
    }
  }
  gui::SelectRow(table, 0);
}

bool ShipChosen() {
  // A negative row, when nothing is selected, gives an id below 1, which the check below refuses.
  const int id = gui::SelectedRow(Table()) + 1;
  // No row, or a row of the team table beyond the roster: no ship to race.
  if (id < 1 || !g_Race.ShipById(id)) return false;
  if (Locked(id)) {
    MessageBox("CMESSAGE_SHIPLOCKED", 0);
    return false;
  }
  // The player's ship is set before the roster is reset; the race type chosen on the earlier
  // screens then decides between tournament and single race.
  TCar::SetHumanRacer(g_Race, id);
  TCar::ResetCarsAll(g_Race, 1);
  if (g_RaceType == kTournament) {
    RunTournament();
  } else {
    StartRace(ChosenTrackName());
  }
  // Race smoke would otherwise drift on behind the menus.
  TParticle::ClearAll();
  // A quit signal ends the program instead.
  if (!plat::QuitRequested()) PlayMusic(-1);
  gui::SwitchScreen("screen_start");
  return true;
}
