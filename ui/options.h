#pragma once
// The player's options (laps, view, minimap, bomb zoom, ghost lap, volumes, control
// bindings) and the database's one "options" row that keeps them. The values
// live in their globals: g_Laps, g_View, g_ShowMiniMap, g_BombZoom, g_ShowGhost,
// g_EffectsVolume, g_MusicVolume and g_Keys.

// Reads row 1 into the globals, each value brought into its range first (a
// damaged row cannot stall or break a race), and applies the volumes.
void LoadOptions();
// Writes the globals to row 1, one change at a time.
void SaveOptions();
// The effects volume on the GUI's channel and the music volume on the music.
void ApplyVolumes();

// A binding code no input can have (above 299, below -113) reads as 0,
// unbound.
int ValidBinding(int code);
