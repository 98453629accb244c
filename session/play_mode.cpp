/*
 * Holds the global play mode, starting with none, and the editor flag.
 */
#include "session/play_mode.h"

TPlayMode g_PlayMode = TPlayMode::kNone;
bool g_EditingTrack = false;
