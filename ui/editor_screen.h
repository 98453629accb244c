#pragma once
// The track editor's screen actions: opening and leaving the editor, its
// menu over the track, and the menu's load, delete, save, new-track,
// colour, layer and continue buttons.
#include <string>

// Runs the editor on the current track until the player leaves it.
void StartEditor();
// Shows the editor menu and fills its track list.
void OpenEditorMenu();
// The load list: the saved tracks of g_SaveDir + "Tracks", row 0 selected.
void RefreshEditorTrackList();
void LoadSelectedTrack();
// Asks first; deletes only files in the save folder's "Tracks".
void DeleteSelectedTrack();
// The name rules: an empty name becomes "Track_0", a typed ".trk" is
// dropped (once). A name that could leave the "Tracks" folder is refused
// with a notice. True when the file was written.
bool SaveEditedTrack();
// The name SaveEditedTrack saves under for a typed name.
std::string EditorSaveName(std::string typed);
void NewEditorTrack();
void StepTrackColour();
// Layers 2..7: track tiles, objects, checkpoints, racing line, pit lane, walls.
void ChooseEditorLayer(int layer);
// Back from the menu to editing.
void ContinueEditing();
// Asks; on yes ends the editor and returns 1 (the editor's loop ends).
int QuitEditor();
