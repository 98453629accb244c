#pragma once
// The mouse as the editor sees it: the screen position, the world point
// under it (the editor runs at zoom 1, so the world point is the camera's
// distance plus the mouse, truncated) and the left-hand Ctrl and Shift keys.
struct EditorPointer {
  int mousex = 0, mousey = 0;
  int wx = 0, wy = 0;
  bool ctrl = false;
  bool shift = false;

  static EditorPointer Read();
};
