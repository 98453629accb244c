#pragma once
// The player's view options that the track drawing reads (set from the
// stored options and the options screen).
extern int g_View;            // 1..5: zoom 1.5, 1.25, 1.0, 0.8, 0.6
extern int g_BombZoom;        // zoom out while the player's bomb is live
extern int g_BombZoomUntil;   // game-clock time until which that zoom applies
extern int g_ShowMiniMap;     // draw the minimap and the track preview
