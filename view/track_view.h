#pragma once
// The track as the player sees it: the zoom and camera, the track's layers,
// the minimap and the race display over them.
#include "track/track.h"

// Once an update after the race's step, while racing or paused: eases the
// zoom (UpdateTrackScale), then the camera follows.
void UpdateTrackView();
// Eases the zoom towards the view option (far out before the start, out for
// the player's bomb; 1 in the editor), then moves the camera.
void UpdateTrackScale();
// Remembers the previous offsets, then scrolls (editing), follows the
// player's ship (racing, paused) or stays (editor menu); clamped to the
// track in the editor.
void UpdateCamera();

// Background net, walls, tiles and objects, blended t of the way from the
// previous camera to the current one.
void DrawTrack(const TTrack& track, float t);
// One of DrawTrack's layers on its own, as DrawTrack draws it (the frame
// benchmark times them apart).
enum class TrackLayer { kNet, kWalls, kTiles, kObjects };
void DrawTrackLayer(const TTrack& track, TrackLayer layer, float t);

// The race's corner map (preview 0) or the track-choice preview.
void DrawMiniMap(const TTrack& track, int preview);
// Where the race's corner map lies on the screen (w 0 when it is off).
MiniMapArea RaceMiniMapArea(const TTrack& track);

// The race display of the player's ship, and before the start the banner.
// Drawn every racing or paused frame.
void DrawRaceInfo();
