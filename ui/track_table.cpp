#include "ui/track_table.h"

#include <string_view>

#include "gui/gui.h"
#include "platform/files.h"
#include "progress/tournament.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "shell/message_box.h"
#include "track/track.h"
#include "track/track_name.h"
#include "ui/ship_table.h"

namespace {

gui::Gadget* Table() { return gui::FindGadget("pan_choosetrack/tbl_tracks"); }

bool Listed(const gui::Gadget* table, const std::string& name) {
  for (int row = 0; row < gui::RowCount(table); ++row) {
    if (gui::CellText(table, row, 0) == name) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> TournamentTrackNames() {
  std::vector<std::string> names;
  for (const TTournament& t : l_Tournaments) names.insert(names.end(), t.l_tracknames.begin(), t.l_tracknames.end());
  return names;
}

void SetUpTrackTable(const std::vector<std::string>& tournamentTracks) {
  gui::Gadget* table = Table();
  gui::ClearRows(table);
  gui::FlushEvents();
  gui::SetColumnCentre(table, 0, 126);
  for (const std::string& name : tournamentTracks) {
    if (!Listed(table, name)) gui::AddRow(table, {name});
  }
  for (const std::string& file : plat::ListDir(g_SaveDir + "Tracks")) {
    // A saved track under a stock track's name is already listed: the stock one is raced.
    if (const auto name = ListedTrackName(file); name && !Listed(table, *name)) gui::AddRow(table, {*name});
  }
  gui::SelectRow(table, 0);
  LoadChosenTrack();
}

std::string ChosenTrackName() {
  const gui::Gadget* table = Table();
  const int row = gui::SelectedRow(table);
  return row < 0 ? std::string() : gui::CellText(table, row, 0);
}

void LoadChosenTrack() {
  if (gui::SelectedRow(Table()) < 0 || !g_CurrentTrack) return;
  LoadTrack(*g_CurrentTrack, ChosenTrackName(), 0);
}

bool TrackChosen() {
  if (gui::SelectedRow(Table()) < 0 || !g_CurrentTrack) return false;
  // Laps are counted at the checkpoint lines: without them a race could
  // never end. A track that failed to load is left empty and lands here too.
  if (g_CurrentTrack->l_waylines.empty()) {
    MessageBox("CMESSAGE_TRACKNOCHECKPOINTS", 0, ChosenTrackName());
    return false;
  }
  gui::SwitchScreen("screen_chooseship");
  SetUpShipTable();
  return true;
}
