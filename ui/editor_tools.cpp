/*
 * Turns track checks and line derivation into texts for the editor's message boxes, and runs the
 * tools menu's actions on the current track. Findings appear up to three at a time, each a
 * looked-up text with $line and $cell filled in, then a count of the rest. DeriveEditorLines
 * records a history step only when derivation succeeded. On a fault it shows the fault and records
 * nothing. Check, help, undo and redo add no step.
 */
#include "ui/editor_tools.h"

#include "gui/text_lookup.h"
#include "shell/message_box.h"
#include "track/track.h"
#include "ui/editor_state.h"
#include "view/editor_help.h"

namespace {

// Findings shown in the box; the rest are counted.
constexpr size_t kShownFindings = 3;
// World units per grid cell for $cell: e.g. x 700 and y 300 show as 2,1.
constexpr int kCell = 256;

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that itself contains what is not
  // replaced again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

std::string FindingKey(trackbuild::Finding::Kind kind) {
  using Kind = trackbuild::Finding::Kind;
  switch (kind) {
    case Kind::kGrid: return "CHECK_GRID";
    case Kind::kNoCheckpoints: return "CHECK_NOCHECKPOINTS";
    case Kind::kCheckpointId: return "CHECK_CHECKPOINTORDER";
    case Kind::kCheckpointOffRoad: return "CHECK_CHECKPOINTOFFROAD";
    case Kind::kCheckpointShort: return "CHECK_CHECKPOINTSHORT";
    case Kind::kNoRacingLine: return "CHECK_NORACINGLINE";
    case Kind::kRacingLinePoint: return "CHECK_RACINGLINEPOINT";
    case Kind::kRacingLineOffRoad: return "CHECK_RACINGLINEOFFROAD";
    case Kind::kRacingLineOrder: return "CHECK_RACINGLINEORDER";
    case Kind::kWallOnRacingLine: return "CHECK_WALLONRACINGLINE";
    case Kind::kPitLineOffRoad: return "CHECK_PITLINEOFFROAD";
    case Kind::kWallOnPitLine: return "CHECK_WALLONPITLINE";
    case Kind::kPadOffRoad: return "CHECK_PADOFFROAD";
  }
  return {};
}

// "$line" is the line's number, "$cell" the grid cell as column,row.
std::string FindingText(const trackbuild::Finding& f) {
  std::string text = gui::LookupText(FindingKey(f.kind));
  text = ReplaceAll(text, "$line", std::to_string(f.line));
  return ReplaceAll(text, "$cell", std::to_string(f.x / kCell) + "," + std::to_string(f.y / kCell));
}

}  // namespace

std::string CheckReport(const std::vector<trackbuild::Finding>& findings) {
  if (findings.empty()) return gui::LookupText("CHECK_PASSED");
  std::string text;
  // E.g. five findings give three lines, then CHECK_MORE with $count 2.
  for (size_t i = 0; i < findings.size() && i < kShownFindings; ++i) text += (i ? "\n" : "") + FindingText(findings[i]);
  if (findings.size() > kShownFindings) {
    text += "\n" + ReplaceAll(gui::LookupText("CHECK_MORE"), "$count", std::to_string(findings.size() - kShownFindings));
  }
  return text;
}

std::string RouteFaultText(const trackbuild::RouteFault& fault) {
  using Kind = trackbuild::RouteFault::Kind;
  std::string key;
  switch (fault.kind) {
    case Kind::kStartingGrid: key = "DERIVE_NOGRID"; break;
    case Kind::kRoadBreaks: key = "DERIVE_ROADBREAKS"; break;
    case Kind::kPitBreaks: key = "DERIVE_PITBREAKS"; break;
    case Kind::kPitUnpaired: key = "DERIVE_PITUNPAIRED"; break;
  }
  // Route faults already carry column and row, so no division by kCell is needed here.
  return ReplaceAll(gui::LookupText(key), "$cell", std::to_string(fault.column) + "," + std::to_string(fault.row));
}

std::string PitLaneNote(const TTrack& track) {
  return track.l_pitwaypoints.empty() ? gui::LookupText("CMESSAGE_EDITORWARNING_PITLANE") : std::string();
}

// Empty when the check finds nothing, so a save goes on without asking; the pit-lane note is
// joined only to real findings.
std::string RaceFaultReport(const TTrack& track) {
  const auto findings = trackbuild::CheckTrack(track);
  if (findings.empty()) return {};
  const std::string pit = PitLaneNote(track);
  return CheckReport(findings) + (pit.empty() ? "" : "\n" + pit);
}

std::string EditorHelpText(int layer) {
  std::string text = gui::LookupText(std::string(EditorLayerTitleKey(layer)));
  for (const std::string_view line : EditorHelpLines(layer)) text += "\n" + std::string(line);
  return text;
}

void DeriveEditorLines() {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return;
  // Without a catalogue nothing happens and no message is shown.
  const tilecat::Catalogue* catalogue = trackbuild::CarriedCatalogue();
  if (!catalogue) return;
  if (const auto fault = trackbuild::DeriveLines(*track, *catalogue)) {
    MessageBox("CMESSAGE_EDITORREPORT", 0, RouteFaultText(*fault));
    return;
  }
  // Recorded only after a derive that succeeded, so undo brings back the lines from before it.
  TheEditor().history.Record(*track);
  const std::string pit = PitLaneNote(*track);
  MessageBox("CMESSAGE_EDITORREPORT", 0, gui::LookupText("DERIVE_DONE") + (pit.empty() ? "" : "\n" + pit));
}

void CheckEditedTrack() {
  if (!g_CurrentTrack) return;
  const std::string pit = PitLaneNote(*g_CurrentTrack);
  MessageBox("CMESSAGE_EDITORREPORT", 0,
             CheckReport(trackbuild::CheckTrack(*g_CurrentTrack)) + (pit.empty() ? "" : "\n" + pit));
}

void ShowEditorHelp() { MessageBox("CMESSAGE_EDITORREPORT", 0, EditorHelpText(TheEditor().view.layer)); }

// Undo or redo with no step left changes nothing and shows no notice.
void UndoEdit() {
  if (g_CurrentTrack) TheEditor().history.Undo(*g_CurrentTrack);
}

void RedoEdit() {
  if (g_CurrentTrack) TheEditor().history.Redo(*g_CurrentTrack);
}
