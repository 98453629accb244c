#pragma once
// The editor's work in each fixed update, in place of the track's own while
// the editor runs: zoom and camera, the palette, the mouse on the layer
// being edited, undo and redo, and the keys between editing and the menu.
void EditorUpdate();
