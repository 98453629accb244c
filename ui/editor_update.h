#pragma once
// The editor's work in each fixed update, in place of the track's own while
// the editor runs: zoom and camera, the palette, the mouse on the layer
// being edited, the racing-line keys, undo and redo, and the keys between
// editing and the menu.
void EditorUpdate();
// The editor's overlays over the track while editing, with the frame's
// camera (cx, cy).
void DrawEditor(float cx, float cy);
