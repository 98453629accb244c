#include "ui/editor_screen.h"

#include "common/camera.h"
#include "fx/screen_message.h"
#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/input.h"
#include "race/ghost_file.h"
#include "race/race_world.h"
#include "session/play_mode.h"
#include "session/race_engine_hook.h"
#include "session/race_session.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/message_box.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track/track_name.h"
#include "track/track_store.h"
#include "ui/editor_state.h"
#include "ui/editor_tools.h"

namespace {

constexpr std::string_view kTrackExtension = ".trk";
// Suggestions for a stock track's name try these numbers after it.
constexpr int kMaxSuggestion = 99;

gui::Gadget* NameField() { return gui::FindGadget("pan_editorsavetrack/txt_name"); }
gui::Gadget* LoadTable() { return gui::FindGadget("pan_editorloadtrack/tbl_load"); }

std::string SelectedTrackName() {
  gui::Gadget* table = LoadTable();
  const int row = gui::SelectedRow(table);
  return row < 0 ? std::string() : gui::CellText(table, row, 0);
}

// Unsaved work goes only when the player says so.
bool MayDiscardEdits(const TTrack& track) {
  return !TheEditor().Unsaved(track) || MessageBox("CMESSAGE_DISCARDCHANGES", 1) == 1;
}

// The text of a save that cannot be made, with the track left unsaved.
bool Refuse(const std::string& key, const std::string& item = "") {
  MessageBox(key, 0, item);
  return false;
}

}  // namespace

void StartEditor() {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return;
  LogWrite("StartEditor");
  TScreenMessage::ClearAll();
  plat::SetFont(fnt_Small);
  if (chn_Music) chn_Music->SetVolume(0);
  g_PlayMode = TPlayMode::kEditorMenu;
  g_Race.racestatus = 1;
  g_EditingTrack = true;
  g_CameraScale = 1.0f;
  g_Race.totallaps = 1000;
  plat::ShowPointer();
  plat::FlushMouse();
  gui::SetText(NameField(), gui::LookupText("New Track"));
  // The track loaded last stays on the grid, as an unnamed new track whose
  // edits count from here.
  EditorState& editor = TheEditor();
  editor.Restart(*track);
  editor.filename.clear();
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
    if (const auto name = ListedTrackName(file)) gui::AddRow(table, {*name});
  }
  gui::SelectRow(table, 0);
}

void LoadSelectedTrack() {
  TTrack* track = g_CurrentTrack.get();
  const std::string name = SelectedTrackName();
  if (!track || name.empty() || !MayDiscardEdits(*track)) return;
  LoadTrack(*track, name, 0);
  gui::SetText(NameField(), name);
  // The track before the load stays one undo away.
  EditorState& editor = TheEditor();
  editor.history.Record(*track);
  editor.savedfile = WriteTrackFile(*track);
  editor.filename = name;
}

void DeleteSelectedTrack() {
  const std::string name = SelectedTrackName();
  if (name.empty()) return;
  if (MessageBox("CMESSAGE_DELETE", 1, name) != 1) return;
  DeleteTrack(name);
  if (TheEditor().filename == name) TheEditor().filename.clear();
  RefreshEditorTrackList();
}

std::string EditorSaveName(std::string typed) {
  if (typed.empty()) return "Track_0";
  if (typed.ends_with(kTrackExtension)) typed.resize(typed.size() - kTrackExtension.size());
  return typed;
}

std::string FreeTrackName(const std::string& taken) {
  for (int n = 2; n <= kMaxSuggestion; ++n) {
    const std::string name = taken + " " + std::to_string(n);
    if (!IsSafeTrackName(name)) break;
    if (!IsStockTrackName(name) && !plat::FileExists(SavedTrackPath(name))) return name;
  }
  return "Track_0";
}

bool SaveEditedTrack() {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return false;
  EditorState& editor = TheEditor();
  const std::string name = EditorSaveName(gui::Text(NameField()));
  gui::SetText(NameField(), name);
  // The name becomes a file name in the save folder's "Tracks": one that
  // could point anywhere else is refused before anything is written, and
  // so is the test drive's own.
  if (!IsSafeTrackName(name) || name == kTestDriveTrack) return Refuse("CMESSAGE_EDITORWARNING_NAME");
  // A stock track is always the one raced under its name: a saved track of
  // that name would never be loaded.
  if (IsStockTrackName(name)) {
    const std::string other = FreeTrackName(name);
    gui::SetText(NameField(), other);
    return Refuse("CMESSAGE_EDITORWARNING_STOCKNAME", other);
  }
  if (!track->HasCompleteGrid()) return Refuse("CMESSAGE_EDITORWARNING_GRID");
  if (const std::string faults = RaceFaultReport(*track); !faults.empty()) {
    if (MessageBox("CMESSAGE_SAVEUNRACEABLE", 1, faults, gui::LookupText("Save anyway"), gui::LookupText("Cancel")) != 1) {
      return false;
    }
  } else if (const std::string pit = PitLaneNote(*track); !pit.empty()) {
    MessageBox("CMESSAGE_EDITORREPORT", 0, pit);
  }
  const std::string path = SavedTrackPath(name);
  if (name != editor.filename && plat::FileExists(path) && MessageBox("CMESSAGE_REPLACETRACK", 1, name) != 1) {
    return false;
  }
  const auto before = plat::ReadBinaryFile(path);
  // Every notice was given above.
  const int written = SaveTrack(*track, name, [](const std::string&) {});
  RefreshEditorTrackList();
  if (written != 1) return false;
  const auto after = plat::ReadBinaryFile(path);
  // The saved file is what races under this name (stock names never get
  // here): its ghost lap flew the old layout.
  if (before != after) ForgetGhost(name);
  editor.savedfile = WriteTrackFile(*track);
  editor.filename = name;
  TScreenMessage::ClearAll();
  TScreenMessage::Create(g_ScreenW / 2, g_ScreenH / 2, gui::LookupText("CMESSAGE_TRACKSAVED"), 2000, 1.0f);
  return true;
}

void NewEditorTrack() {
  TTrack* track = g_CurrentTrack.get();
  if (!track || !MayDiscardEdits(*track)) return;
  track->EraseTrack();
  gui::SetText(NameField(), gui::LookupText("New Track"));
  EditorState& editor = TheEditor();
  editor.view.racingline = 0;
  // Undo brings back the track before; an empty track has nothing to lose.
  editor.history.Record(*track);
  editor.savedfile = WriteTrackFile(*track);
  editor.filename.clear();
}

void StepTrackColour() {
  if (!g_CurrentTrack) return;
  g_CurrentTrack->SetTrackColour(g_CurrentTrack->i_Colour + 1);
  TheEditor().history.Record(*g_CurrentTrack);
}

void ChooseEditorLayer(int layer) {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return;
  EditorView& view = TheEditor().view;
  view.layer = layer;
  plat::FlushMouse();
  view.palette = EditorPalette{};
  g_PlayMode = TPlayMode::kEditing;
  plat::ShowPointer();
}

void ContinueEditing() {
  if (!g_CurrentTrack) return;
  plat::FlushMouse();
  g_PlayMode = TPlayMode::kEditing;
  plat::ShowPointer();
}

int QuitEditor() {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return 0;
  const char* question = TheEditor().Unsaved(*track) ? "CMESSAGE_QUITEDITOR" : "CMESSAGE_QUITEDITOR_SAVED";
  if (MessageBox(question, 1) != 1) return 0;
  g_EditingTrack = false;
  QuitRace();
  gui::SwitchScreen("screen_start");
  return 1;
}
