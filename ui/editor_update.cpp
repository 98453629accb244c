/*
 * Handles the editor's input in each update and draws its overlays. EditorUpdate chooses by
 * g_PlayMode. While editing, UpdateEditing first checks the menu keys, then undo and redo, the
 * racing-line keys and the palette, and last EditLayer; when EditLayer returns true, the history
 * records the whole track. In the editor menu, UpdateMenu handles only undo, redo and the way back
 * to editing. DrawEditor works on a copy of the view filled with this frame's pointer, so the
 * stored view never carries pointer fields.
 */
#include "ui/editor_update.h"

#include "gui/gui.h"
#include "platform/input.h"
#include "session/play_mode.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "track/track.h"
#include "trackbuild/track_edit.h"
#include "ui/editor_pointer.h"
#include "ui/editor_screen.h"
#include "ui/editor_state.h"
#include "view/track_view.h"

namespace {

// EditLayer's switch returns false for any layer value other than these; layers from
// kCheckpointLayer up are edited even with the mouse over the palette column.
enum Layer { kTrackLayer = 2, kObjectLayer = 3, kCheckpointLayer = 4, kRacingLayer = 5, kPitLayer = 6, kWallLayer = 7 };
// The codes given to plat::KeyHit and plat::KeyDown.
enum Vk { kVkControl = 17, kVkEscape = 27, kVkDelete = 46 };
constexpr int kPauseControl = 4;

// The pause control or Escape; both asked so that neither hit lingers.
bool MenuKeyHit() {
  // Each read is kept in its own local before they are combined, because || would skip the second
  // read whenever the first is true.
  const bool control = ControlHit(kPauseControl) != 0;
  const bool escape = plat::KeyHit(kVkEscape) > 0;
  return control || escape;
}

// Both hits are read before the Ctrl test, so a Z or Y pressed without Ctrl is used up and does
// nothing; with Ctrl and both hit in one update, undo runs before redo.
void UndoKeys(TTrack& track, EditHistory& history) {
  const bool z = plat::KeyHit('Z') > 0;
  const bool y = plat::KeyHit('Y') > 0;
  if (!plat::KeyDown(kVkControl)) return;
  if (z) history.Undo(track);
  if (y) history.Redo(track);
}

// Keys 0 to 9 choose the racing line being edited.
void RacingLineKeys(EditorView& view) {
  // If several digit keys are hit in one update, the highest line number wins, since later keys
  // overwrite earlier ones.
  for (int line = 0; line < kRacingLines; ++line) {
    if (plat::KeyHit('0' + line) > 0) view.racingline = line;
  }
}

// A point of a line layer: on the walls cut to the snap grid; with Ctrl the
// list's nearest point (to the mouse itself) moves there instead.
void EditPoints(TWayPointList& list, const EditorPointer& p, bool snap) {
  // The Ctrl branch searches from the unsnapped mouse position but moves the found point to the
  // snapped one.
  const int x = snap ? trackedit::SnapDown(p.wx, trackedit::kWallSnap) : p.wx;
  const int y = snap ? trackedit::SnapDown(p.wy, trackedit::kWallSnap) : p.wy;
  if (p.ctrl) {
    trackedit::MoveNearestWayPoint(list, p.wx, p.wy, x, y);
  } else {
    // Shift starts a new wall.
    trackedit::AddWayPoint(list, x, y, p.shift);
  }
}

// The mouse and keys on the layer being edited; true when any was used.
bool EditLayer(TTrack& track, EditorView& view) {
  // All three hits are read up front, so each is used up even on a layer that ignores it; with
  // none of them, the pointer is not read and the history records nothing.
  const bool left = plat::MouseHit(1) > 0;
  const bool right = plat::MouseHit(2) > 0;
  const bool del = plat::KeyHit(kVkDelete) > 0;
  if (!left && !right && !del) return false;
  const EditorPointer p = EditorPointer::Read();
  TWayPointList* points = nullptr;
  bool snap = false;
  switch (view.layer) {
    // Ctrl+left deletes the tile under the mouse; a plain left click places the selected palette
    // tile with the current rotation. A right click only turns the rotation for later placements,
    // yet it still returns true and is recorded.
    case kTrackLayer: {
      const trackedit::Cell cell = trackedit::CellAt(track, p.wx, p.wy);
      if (left && p.ctrl) trackedit::DeleteTile(track, cell);
      if (left && !p.ctrl) trackedit::PlaceTile(track, cell, view.palette.selected, view.tilerot);
      if (right) view.tilerot = trackedit::TurnTile(view.tilerot);
      return true;
    }
    case kObjectLayer:
      if (left && p.ctrl) trackedit::RemoveObject(track, trackedit::GetClosestOb(track, p.wx, p.wy));
      if (left && !p.ctrl) trackedit::PlaceObject(track, p.wx, p.wy, view.palette.selected, view.padrot, p.shift);
      if (right) view.padrot = trackedit::TurnPad(view.padrot, p.shift);
      // Delete clears every object only with Ctrl; a plain Delete does nothing here but still
      // returns true.
      if (del && p.ctrl) track.l_objects.clear();
      return true;
    case kCheckpointLayer:
      // With Ctrl, a left click moves the nearest line end instead of placing a new line.
      if (left) p.ctrl ? trackedit::MoveNearestWayLineEnd(track, p.wx, p.wy) : trackedit::PlaceWayline(track, p.wx, p.wy);
      if (right) trackedit::DeleteWayline(track);
      if (del) track.l_waylines.clear();
      return true;
    case kRacingLayer:
      // An out-of-range racingline leaves points null, so nothing is edited or recorded.
      if (view.racingline >= 0 && view.racingline < kRacingLines) {
        points = &track.l_waypoints[static_cast<size_t>(view.racingline)];
      }
      break;
    case kPitLayer: points = &track.l_pitwaypoints; break;
    case kWallLayer:
      points = &track.l_wallpoints;
      snap = true;
      break;
    default: return false;
  }
  // The racing, pit and wall layers share this path; only the wall layer snaps.
  if (!points) return false;
  if (left) EditPoints(*points, p, snap);
  if (right) trackedit::DeleteWayPoint(*points);
  if (del) points->clear();
  return true;
}

void UpdateEditing(TTrack& track, EditorState& editor) {
  EditorView& view = editor.view;
  UpdateTrackScale();
  // The mouse is flushed so the hit that opened the menu does not reach it, and the update returns
  // before any edit.
  if (MenuKeyHit()) {
    g_PlayMode = TPlayMode::kEditorMenu;
    plat::HidePointer();
    plat::FlushMouse();
    OpenEditorMenu();
    return;
  }
  UndoKeys(track, editor.history);
  RacingLineKeys(view);
  // The palette is handled only when the track has a tileset.
  if (track.tileset) {
    HandlePaletteMouse(view.palette, *track.tileset, view.layer, plat::MouseX(), plat::MouseY(), g_ScreenW, g_ScreenH,
                       [](int button) { return plat::MouseHit(button); });
  }
  // The history looks at the whole track, so only after updates with input.
  if (plat::MouseX() < g_ScreenW - kPaletteSlot || view.layer >= kCheckpointLayer) {
    // Over the palette column (x from g_ScreenW - kPaletteSlot), only layers from kCheckpointLayer
    // up are edited.
    if (EditLayer(track, view)) editor.history.Record(track);
  } else {
    // On the track and object layers, mouse hits over the palette column are discarded instead.
    plat::FlushMouse();
  }
}

void UpdateMenu(TTrack& track, EditorState& editor) {
  UpdateTrackScale();
  // While the name is typed, its keys are the text field's.
  if (gui::Editing(gui::FindGadget("pan_editorsavetrack/txt_name"))) return;
  // The early return above also keeps Ctrl+Z, Ctrl+Y and Escape from acting while the name is
  // being typed.
  UndoKeys(track, editor.history);
  if (MenuKeyHit()) {
    g_PlayMode = TPlayMode::kEditing;
    plat::ShowPointer();
    plat::FlushMouse();
  }
}

}  // namespace

// Does nothing without a current track, or in any other play mode.
void EditorUpdate() {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return;
  if (g_PlayMode == TPlayMode::kEditing) {
    UpdateEditing(*track, TheEditor());
  } else if (g_PlayMode == TPlayMode::kEditorMenu) {
    UpdateMenu(*track, TheEditor());
  }
}

void DrawEditor(float cx, float cy) {
  const TTrack* track = g_CurrentTrack.get();
  // Overlays are drawn only while editing a track that is flagged by g_EditingTrack.
  if (!track || g_PlayMode != TPlayMode::kEditing || !g_EditingTrack) return;
  EditorView view = TheEditor().view;
  const EditorPointer p = EditorPointer::Read();
  view.mousex = p.mousex;
  view.mousey = p.mousey;
  view.wx = p.wx;
  view.wy = p.wy;
  view.ctrl = p.ctrl;
  DrawEditorOverlays(*track, view, cx, cy);
}
