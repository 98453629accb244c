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
// dropped (once). Refused with a notice: a name that could leave the
// "Tracks" folder, a stock track's name (another is put into the field) and
// a track without its starting grid. A track that cannot be raced yet is
// saved only when the player says so, another track's file is replaced
// only when the player says so. True when the file was written.
bool SaveEditedTrack();
// The name SaveEditedTrack saves under for a typed name.
std::string EditorSaveName(std::string typed);
// A name to offer instead of a taken one: "<taken> 2", "<taken> 3" ... that
// is neither a stock track nor saved; "Track_0" when none is free.
std::string FreeTrackName(const std::string& taken);
// New Track and Load ask first when there are unsaved changes; the history
// goes on through them, so undo brings the track before back.
void NewEditorTrack();
void StepTrackColour();
// Layers 2..7: track tiles, objects, checkpoints, racing line, pit lane, walls.
void ChooseEditorLayer(int layer);
// Back from the menu to editing.
void ContinueEditing();
// Asks (saying so when changes are unsaved); on yes ends the editor and returns 1 (the editor's loop ends).
int QuitEditor();
