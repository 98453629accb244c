#pragma once
// A picture of a whole track for looking over a layout: tiles in the track
// colour over their terrain, walls, checkpoint lines with their numbers,
// the ten racing lines, the pit line and the pads.
#include <string>

#include "track/track.h"

namespace trackbuild {

// Draws the used part of the grid at `pixelsPerCell` and writes a PNG. The
// tile and pad pictures are read below g_DataDir. False with `error` set
// when the file cannot be written.
bool RenderTrackPNG(const TTrack& track, const std::string& path, int pixelsPerCell, std::string* error);

}  // namespace trackbuild
