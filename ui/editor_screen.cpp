#include "ui/editor_screen.h"

#include "fx/screen_message.h"
#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/input.h"
#include "race/ghost_file.h"
#include "race/race_world.h"
#include "session/race_engine_hook.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/message_box.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "track/track.h"
#include "track/track_name.h"
#include "ui/editor_history.h"

namespace {

enum Mode { kEditing = 1, kEditorMenu = 4 };
constexpr std::string_view kTrackExtension = ".trk";

gui::Gadget* NameField() { return gui::FindGadget("pan_editorsavetrack/txt_name"); }
gui::Gadget* LoadTable() { return gui::FindGadget("pan_editorloadtrack/tbl_load"); }

std::string SelectedTrackName() {
  gui::Gadget* table = LoadTable();
  const int row = gui::SelectedRow(table);
  return row < 0 ? std::string() : gui::CellText(table, row, 0);
}

}  // namespace

void StartEditor() {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return;
  LogWrite("StartEditor");
  TScreenMessage::ClearAll();
  plat::SetFont(fnt_Small);
  if (chn_Music) chn_Music->SetVolume(0);
  track->mode = kEditorMenu;
  g_Race.racestatus = 1;
  track->editing = 1;
  track->scale = 1.0f;
  g_Race.totallaps = 1000;
  plat::ShowPointer();
  plat::FlushMouse();
  gui::SetText(NameField(), gui::LookupText("New Track"));
  // The track loaded last stays on the grid; edits count from here.
  TheEditHistory().Reset(*track);
  OpenEditorMenu();
  RunRaceEngine();
  plat::SetFont(fnt_Large);
}

void OpenEditorMenu() {
  g_RaceType = 1;
  gui::SwitchScreen("screen_editor");
  RefreshEditorTrackList();
}

void RefreshEditorTrackList() {
  gui::Gadget* table = LoadTable();
  gui::ClearRows(table);
  gui::FlushEvents();
  for (const std::string& file : plat::ListDir(g_SaveDir + "Tracks")) {
    if (file.size() > kTrackExtension.size() && file.ends_with(kTrackExtension)) {
      gui::AddRow(table, {file.substr(0, file.size() - kTrackExtension.size())});
    }
  }
  gui::SelectRow(table, 0);
}

void LoadSelectedTrack() {
  TTrack* track = g_CurrentTrack.get();
  const std::string name = SelectedTrackName();
  if (!track || name.empty()) return;
  track->LoadTrack(name, 0);
  gui::SetText(NameField(), name);
  TheEditHistory().Reset(*track);
}

void DeleteSelectedTrack() {
  const std::string name = SelectedTrackName();
  if (name.empty()) return;
  if (MessageBox("CMESSAGE_DELETE", 1, name) != 1) return;
  DeleteTrack(name);
  RefreshEditorTrackList();
}

std::string EditorSaveName(std::string typed) {
  if (typed.empty()) return "Track_0";
  if (typed.ends_with(kTrackExtension)) typed.resize(typed.size() - kTrackExtension.size());
  return typed;
}

bool SaveEditedTrack() {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return false;
  const std::string name = EditorSaveName(gui::Text(NameField()));
  gui::SetText(NameField(), name);
  // The name becomes a file name in the save folder's "Tracks": one that
  // could point anywhere else is refused before anything is written.
  if (!IsSafeTrackName(name)) {
    MessageBox("CMESSAGE_EDITORWARNING_NAME", 0);
    return false;
  }
  const auto before = plat::ReadBinaryFile(SavedTrackPath(name));
  const int written = track->SaveTrack(name);
  RefreshEditorTrackList();
  if (written == 1 && before != plat::ReadBinaryFile(SavedTrackPath(name))) ForgetGhost(name);
  if (written == 1) {
    TScreenMessage::ClearAll();
    TScreenMessage::Create(g_ScreenW / 2, g_ScreenH / 2, gui::LookupText("CMESSAGE_TRACKSAVED"), 2000, 1.0f);
  }
  return written == 1;
}

void NewEditorTrack() {
  if (!g_CurrentTrack) return;
  g_CurrentTrack->EraseTrack();
  TheEditHistory().Reset(*g_CurrentTrack);
}

void StepTrackColour() {
  if (!g_CurrentTrack) return;
  g_CurrentTrack->SetTrackColour(g_CurrentTrack->i_Colour + 1);
  TheEditHistory().Record(*g_CurrentTrack);
}

void ChooseEditorLayer(int layer) {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return;
  track->editlevel = layer;
  plat::FlushMouse();
  g_SelectedTile = 0;
  if (track->tileset) track->tileset->page = 0;
  track->mode = kEditing;
  plat::ShowPointer();
}

void ContinueEditing() {
  if (!g_CurrentTrack) return;
  plat::FlushMouse();
  g_CurrentTrack->mode = kEditing;
  plat::ShowPointer();
}

int QuitEditor() {
  TTrack* track = g_CurrentTrack.get();
  if (!track || MessageBox("CMESSAGE_QUITEDITOR", 1) != 1) return 0;
  track->editing = 0;
  track->Quit();
  gui::SwitchScreen("screen_start");
  return 1;
}
