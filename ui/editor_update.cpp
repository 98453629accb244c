#include "ui/editor_update.h"

#include "gui/gui.h"
#include "platform/input.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "track/editor_pointer.h"
#include "track/track.h"
#include "ui/editor_history.h"
#include "ui/editor_screen.h"

namespace {

enum Mode { kEditing = 1, kEditorMenu = 4 };
enum Layer { kTrackLayer = 2, kObjectLayer = 3, kCheckpointLayer = 4, kRacingLayer = 5, kPitLayer = 6, kWallLayer = 7 };
enum Vk { kVkControl = 17, kVkEscape = 27, kVkDelete = 46 };
constexpr int kPauseControl = 4;

// The pause control or Escape; both asked so that neither hit lingers.
bool MenuKeyHit() {
  const bool control = ControlHit(kPauseControl) != 0;
  const bool escape = plat::KeyHit(kVkEscape) > 0;
  return control || escape;
}

void UndoKeys(TTrack& track) {
  const bool z = plat::KeyHit('Z') > 0;
  const bool y = plat::KeyHit('Y') > 0;
  if (!plat::KeyDown(kVkControl)) return;
  if (z) TheEditHistory().Undo(track);
  if (y) TheEditHistory().Redo(track);
}

void TurnTile(TTrack& track) {
  track.currentrot += 90;
  if (track.currentrot > 270) track.currentrot = 0;
}

void TurnObject(TTrack& track, bool left) {
  track.currentrot += left ? -15 : 15;
  if (track.currentrot > 360) track.currentrot = 0;
  if (track.currentrot < 0) track.currentrot = 360;
}

// The mouse and keys on the layer being edited; true when any was used.
bool EditLayer(TTrack& track) {
  const bool left = plat::MouseHit(1) > 0;
  const bool right = plat::MouseHit(2) > 0;
  const bool del = plat::KeyHit(kVkDelete) > 0;
  if (!left && !right && !del) return false;
  const EditorPointer p = EditorPointer::Read();
  TWayPointList* points = nullptr;
  int snap = 0;
  switch (track.editlevel) {
    case kTrackLayer:
      if (left) track.PlaceTile();
      if (right) TurnTile(track);
      return true;
    case kObjectLayer:
      if (left) p.ctrl ? track.RemoveObject(track.GetClosestOb(p.wx, p.wy)) : track.PlaceObject();
      if (right) TurnObject(track, p.shift);
      if (del && p.ctrl) track.l_objects.clear();
      return true;
    case kCheckpointLayer:
      if (left) track.PlaceWayline();
      if (right) track.DeleteWayline();
      if (del) track.l_waylines.clear();
      return true;
    case kRacingLayer:
      if (track.currentracingline >= 0 && track.currentracingline < kRacingLines) {
        points = &track.l_waypoints[static_cast<size_t>(track.currentracingline)];
      }
      break;
    case kPitLayer: points = &track.l_pitwaypoints; break;
    case kWallLayer:
      points = &track.l_wallpoints;
      snap = 1;
      break;
    default: return false;
  }
  if (!points) return false;
  if (left) track.PlaceWayPoint(*points, snap);
  if (right) TTrack::DeleteWayPoint(*points);
  if (del) points->clear();
  return true;
}

void UpdateEditing(TTrack& track) {
  track.UpdateTrackScale();
  if (MenuKeyHit()) {
    track.mode = kEditorMenu;
    plat::HidePointer();
    plat::FlushMouse();
    OpenEditorMenu();
    return;
  }
  UndoKeys(track);
  if (track.tileset) track.tileset->Update(track.editlevel);
  // The history looks at the whole track, so only after updates with input.
  if (plat::MouseX() < g_ScreenW - kPaletteSlot || track.editlevel >= kCheckpointLayer) {
    if (EditLayer(track)) TheEditHistory().Record(track);
  } else {
    plat::FlushMouse();
  }
}

void UpdateMenu(TTrack& track) {
  track.UpdateTrackScale();
  // While the name is typed, its keys are the text field's.
  if (gui::Editing(gui::FindGadget("pan_editorsavetrack/txt_name"))) return;
  UndoKeys(track);
  if (MenuKeyHit()) {
    track.mode = kEditing;
    plat::ShowPointer();
    plat::FlushMouse();
  }
}

}  // namespace

void EditorUpdate() {
  TTrack* track = g_CurrentTrack.get();
  if (!track) return;
  if (track->mode == kEditing) {
    UpdateEditing(*track);
  } else if (track->mode == kEditorMenu) {
    UpdateMenu(*track);
  }
}
