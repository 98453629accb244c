/*
 * Fills the tournament table with one row per entry of l_Tournaments, with a medal column showing
 * the state stored for the current difficulty, and handles OK on it. Rows keep the list's order,
 * so each row lines up with its tournament for the picture pass, and TournamentChosen reads the
 * name back from the row.
 */
#include "ui/tournament_table.h"

#include <string>

#include "common/difficulty.h"
#include "gui/gui.h"
#include "platform/image.h"
#include "progress/tournament.h"
#include "shell/message_box.h"
#include "shell/startup_media.h"
#include "ui/ship_table.h"

namespace {

enum Column { kName = 0, kRaces = 1, kMedal = 2 };

gui::Gadget* Table() { return gui::FindGadget("pan_choosetournament/tbl_tournaments"); }

// The super and locked states map to their pictures and 1..3 to gold, silver and bronze; any other
// value gets no picture.
plat::ImagePtr StatePicture(int state) {
  switch (state) {
    case kTournamentSuper: return img_Super;
    case kTournamentLocked: return img_PadLock;
    case 1: return img_Gold;
    case 2: return img_Silver;
    case 3: return img_Bronze;
    default: return nullptr;
  }
}

}  // namespace

void SetUpTournamentTable() {
  // The padlock's handle is set to half its width, centring it in the medal cell; the ship table
  // sets it to 16, so each table sets it before use.
  if (img_PadLock) plat::SetImageHandle(*img_PadLock, static_cast<float>(plat::ImageWidth(*img_PadLock)) / 2, 0);
  gui::Gadget* table = Table();
  gui::ClearRows(table);
  gui::FlushEvents();
  gui::SetColumnCentre(table, kName, 297);
  gui::SetColumnCentre(table, kRaces, 80);
  gui::SetColumnCentre(table, kMedal, 80);
  gui::SetImageWidth(table, kMedal, 90);
  const std::string difficulty = DifficultyName();
  gui::SetColumnHeading(table, kMedal, difficulty);
  // The race count is the number of track names in the tournament.
  for (const TTournament& t : l_Tournaments) gui::AddRow(table, {t.name, std::to_string(t.l_tracknames.size())});
  int row = 0;
  for (const TTournament& t : l_Tournaments) {
    gui::SetCellImage(table, row++, kMedal, StatePicture(TournamentState(t.name, difficulty)));
  }
  gui::SelectRow(table, 0);
}

void TournamentChosen() {
  gui::Gadget* table = Table();
  const int row = gui::SelectedRow(table);
  if (row < 0) return;
  // The lock is checked by the name in the row, against the difficulty at the moment OK is
  // pressed.
  if (TournamentState(gui::CellText(table, row, kName), DifficultyName()) == kTournamentLocked) {
    MessageBox("CMESSAGE_TOURNAMENTLOCKED", 0);
    return;
  }
  gui::SwitchScreen("screen_chooseship");
  SetUpShipTable();
}
