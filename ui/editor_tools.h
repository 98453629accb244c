#pragma once
// The editor menu's helpers beyond laying things by hand: deriving a
// track's lines from its tiles, checking it, undo and redo.
#include <string>
#include <vector>

#include "trackbuild/check.h"
#include "trackbuild/grid_route.h"

// Fills the checkpoint lines, racing lines, pit line and walls from the laid
// tiles and says how it went in a message box.
void DeriveEditorLines();
// Checks the track and shows the findings in a message box.
void CheckEditedTrack();
// The keys and mouse actions of the layer being edited, in a message box.
void ShowEditorHelp();
void UndoEdit();
void RedoEdit();

// The words the player reads: the findings of the check (the first few and
// how many more), or that it passed; the reason derived lines could not be
// made.
std::string CheckReport(const std::vector<trackbuild::Finding>& findings);
std::string RouteFaultText(const trackbuild::RouteFault& fault);
// The one word on a missing pit lane, said alike by Derive, Check and Save;
// empty when the track has a pit-lane line.
std::string PitLaneNote(const TTrack& track);
// What keeps the track from being raced as the check finds it, with the
// pit-lane note; empty when the check passes.
std::string RaceFaultReport(const TTrack& track);
// The Help box's text: the layer's title and every key and mouse action on it.
std::string EditorHelpText(int layer);
