#pragma once
// What the game is doing on its track. The race engine's loop, the camera and
// the drawing go by it; the race world itself knows nothing of it.
enum class TPlayMode { kNone, kEditing, kRacing, kPaused, kEditorMenu };

extern TPlayMode g_PlayMode;
// True while the editor owns the track: editing, its menu, not a test drive.
extern bool g_EditingTrack;
