/*
 * Unsaved compares whole file bytes, so edits undone by hand count as saved again.
 */
#include "ui/editor_state.h"

#include "track/track_file.h"

void EditorState::Restart(const TTrack& track) {
  history.Reset(track);
  savedfile = WriteTrackFile(track);
}

bool EditorState::Unsaved(const TTrack& track) const { return WriteTrackFile(track) != savedfile; }

EditorState& TheEditor() {
  static EditorState editor;
  return editor;
}
