#pragma once
// Small tracks made in memory: stock tracks do not exist in the tests.
#include <memory>

#include "track/track.h"

namespace trackfixture {

// A tile set of 21 named track tiles ("Track_1.png" .. "Track_21.png",
// indices 0..20, so Track_10/11/12 are 9/10/11) and 4 object tiles, without
// pictures.
std::shared_ptr<TTileSet> NamedTileSet();

// A full track on that tile set: a loop of tiles from column 3, row 1, one
// 2x2 tile, the three starting-grid tiles once each, objects, checkpoint
// lines, racing lines 0..9 with line 4 empty, pit lane and two walls.
std::shared_ptr<TTrack> FullTrack();

// Anchors tile `id` at (x, y) on level 1 covering w x h cells.
void PlaceTile(TTrack& track, int id, int x, int y, int w = 1, int h = 1, int rotation = 0);

}  // namespace trackfixture
