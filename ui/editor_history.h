#pragma once
// Undo and redo of the editor: the last kMaxUndoSteps edits since the
// editor opened, loading a track and starting a new one among them. A step
// is the whole track as its file would hold it, so undoing back to a loaded
// track saves the very same file.
#include <cstddef>
#include <cstdint>
#include <vector>

class TTrack;

class EditHistory {
public:
  // A step holds a whole track file (about 50 KB): a long session of
  // dragging wall points must not grow without end.
  static constexpr size_t kMaxUndoSteps = 200;

  // The track as it now is becomes the only state: nothing to undo or redo.
  void Reset(const TTrack& track);
  // After an action: a new step when the track changed, which drops the
  // steps that were undone.
  void Record(const TTrack& track);
  // Back one step (or on one); false, with the track unchanged, when there
  // is none.
  bool Undo(TTrack& track);
  bool Redo(TTrack& track);

private:
  std::vector<std::vector<uint8_t>> done_;  // oldest first; the last is the track now
  std::vector<std::vector<uint8_t>> undone_;
};
