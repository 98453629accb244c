#pragma once
// What the editor draws over the track while editing: the lines of the
// layer being edited, the cell grid, the layer's title and hint, the cell
// or palette entry under the mouse, the palette, and a preview of what a
// click would lay. The editor's state and the mouse come as arguments.
#include <string>

#include "track/track.h"
#include "view/editor_palette.h"

struct EditorView {
  int layer = 2;
  int racingline = 0;
  int tilerot = 0;
  int padrot = 0;
  EditorPalette palette;
  // The mouse on the screen, the world point under it and the left Ctrl.
  int mousex = 0, mousey = 0;
  int wx = 0, wy = 0;
  bool ctrl = false;
};

// What lies under the mouse, shown at the top of the screen: the palette
// entry's name over the palette, else the cell as "Cell column,row" (as the
// check's findings name cells), with the racing line on its layer; empty
// off the grid.
std::string HoverText(const TTrack& track, const EditorView& view);

// Drawn after the track with the frame's camera (cx, cy).
void DrawEditorOverlays(const TTrack& track, const EditorView& view, float cx, float cy);
