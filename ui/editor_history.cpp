/*
 * Keeps each step as the bytes WriteTrackFile makes of the track, so Restore reads it back with
 * ReadTrackFile. done_ ends with the current track; Undo moves that step to undone_ and restores
 * the one before, and Redo moves it back.
 */
#include "ui/editor_history.h"

#include "track/track.h"
#include "track/track_file.h"

namespace {

void Restore(const std::vector<uint8_t>& bytes, TTrack& track) {
  if (const auto colour = ReadTrackFile(bytes, track)) track.SetTrackColour(*colour);
}

}  // namespace

void EditHistory::Reset(const TTrack& track) {
  done_.assign(1, WriteTrackFile(track));
  undone_.clear();
}

void EditHistory::Record(const TTrack& track) {
  std::vector<uint8_t> now = WriteTrackFile(track);
  // An action that changed nothing adds no step and keeps redo possible.
  if (!done_.empty() && done_.back() == now) return;
  done_.push_back(std::move(now));
  if (done_.size() > kMaxUndoSteps + 1) done_.erase(done_.begin());
  undone_.clear();
}

bool EditHistory::Undo(TTrack& track) {
  if (done_.size() < 2) return false;
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  Restore(done_.back(), track);
  return true;
}

bool EditHistory::Redo(TTrack& track) {
  if (undone_.empty()) return false;
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  Restore(done_.back(), track);
  return true;
}
