#pragma once
// Deriving a track's lines from the tiles a player laid: the road is
// followed from the leading starting-grid tile from cell to cell until it
// comes back, then checkpoint lines, ten racing lines, the pit line and the
// walls are derived from it as for a description (derive.h).
#include <optional>

#include "trackbuild/layout.h"
#include "track/track.h"

namespace trackbuild {

// Why the laid tiles give no circuit; (column, row) is the cell where the
// road or the pit lane stops.
struct RouteFault {
  enum class Kind {
    kStartingGrid,  // no single leading starting-grid tile (Track_10)
    kRoadBreaks,    // nothing at (column, row) carries the road on
    kPitBreaks,     // nothing at (column, row) carries the pit lane on
    kPitUnpaired,   // a pit entry without a pit exit, or the other way round, or two of one
  };
  Kind kind = Kind::kStartingGrid;
  int column = -1, row = -1;
};

// The circuit of the track level: each anchored tile of the catalogue, the
// road from the rearmost starting-grid tile round to it again, and the pit
// lane when there is one. Tiles not in the catalogue carry no road.
std::optional<Layout> TraceLayout(const TTrack& track, const tilecat::Catalogue& catalogue, RouteFault* fault);

// Replaces the checkpoint lines, racing lines, pit line and walls of the
// track with those derived from its tiles; tiles and pads stay. On a fault
// nothing changes.
std::optional<RouteFault> DeriveLines(TTrack& track, const tilecat::Catalogue& catalogue);

// The catalogue carried in the program ("Inc/tiles.txt"), read once; null
// when it cannot be read.
const tilecat::Catalogue* CarriedCatalogue();

}  // namespace trackbuild
