/*
 * Maps the path of a selected editor gadget to its action. The layer buttons are looked up in a
 * table first and each chooses its layer. Every other known path runs one screen or tool action.
 * Only the exit button writes result, and then with QuitEditor's answer; otherwise result stays as
 * the caller set it.
 */
#include "ui/editor_events.h"

#include <array>
#include <utility>

#include "ui/editor_screen.h"
#include "ui/editor_test_drive.h"
#include "ui/editor_tools.h"

namespace {

// Each layer button with the layer it chooses, matching ChooseEditorLayer's layers 2..7.
constexpr std::array<std::pair<std::string_view, int>, 6> kLayerButtons = {{
    {"pan_editorcontrols/btn_track", 2},
    {"pan_editorcontrols/btn_objects", 3},
    {"pan_editorcontrols/btn_checkp", 4},
    {"pan_editorcontrols/btn_racing", 5},
    {"pan_editorcontrols/btn_pit", 6},
    {"pan_editorcontrols/btn_walls", 7},
}};

}  // namespace

bool OnEditorSelect(std::string_view path, int& result) {
  // The full path must match exactly; the first match runs and returns at once.
  for (const auto& [button, layer] : kLayerButtons) {
    if (path == button) {
      ChooseEditorLayer(layer);
      return true;
    }
  }
  if (path == "pan_start/btn_editor") {
    StartEditor();
  } else if (path == "pan_editornewtrack/btn_newtrack") {
    NewEditorTrack();
  } else if (path == "pan_editorcontrols/btn_base") {
    StepTrackColour();
  } else if (path == "pan_editorloadtrack/btn_loadtrack") {
    LoadSelectedTrack();
  } else if (path == "pan_editorloadtrack/btn_deletetrack") {
    DeleteSelectedTrack();
  } else if (path == "pan_editorsavetrack/btn_savetrack") {
    SaveEditedTrack();
  } else if (path == "pan_editorcontinue/btn_continue") {
    ContinueEditing();
  } else if (path == "pan_editortools/btn_derive") {
    DeriveEditorLines();
  } else if (path == "pan_editortools/btn_check") {
    CheckEditedTrack();
  } else if (path == "pan_editortools/btn_testdrive") {
    TestDrive();
  } else if (path == "pan_editorhelp/btn_help") {
    ShowEditorHelp();
  } else if (path == "pan_editortools/btn_undo") {
    UndoEdit();
  } else if (path == "pan_editortools/btn_redo") {
    RedoEdit();
  } else if (path == "pan_editorexit/btn_exit") {
    // 1 only when the player confirmed leaving; on 0 the editor goes on, yet the gadget still
    // counts as handled.
    result = QuitEditor();
  } else {
    // An unknown path is left to other handlers, and result is not touched.
    return false;
  }
  return true;
}
