#pragma once
// The track editor's own state, apart from the track it edits: the layer,
// racing line, rotations and palette the player has chosen, the history,
// and the track as it was last saved or loaded (to tell unsaved changes).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/editor_history.h"
#include "view/editor_overlays.h"

struct EditorState {
  // Layer, racing line, rotations and palette, as the overlays draw them.
  EditorView view;
  EditHistory history;
  // The track's file as last saved, loaded or started empty.
  std::vector<uint8_t> savedfile;
  // The saved track the edited one came from or was last saved as; empty
  // for a new track. Saving under any other existing name asks first.
  std::string filename;
  // True while a test drive of the edited track runs.
  bool testdriving = false;

  // Forgets what was laid by hand before: the track as it is now is saved,
  // with nothing to undo.
  void Restart(const TTrack& track);
  // True when the track differs from its last saved, loaded or new state.
  bool Unsaved(const TTrack& track) const;
};

// The one editor (one editor, one track).
EditorState& TheEditor();
