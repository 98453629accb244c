#pragma once
// Turns a laid-out circuit into a track: the grid, the pads, checkpoint lines
// across the road, ten racing lines, the pit-lane line and the walls.
#include <optional>
#include <string>
#include <string_view>

#include "trackbuild/description.h"
#include "trackbuild/layout.h"
#include "track/track.h"

namespace trackbuild {

// Fills the grid and every list of `track` (erased first) and sets its
// colour. False, with `error` set, when the circuit lacks what a race needs
// (the starting grid) or a pad names a tile the route does not have.
bool DeriveTrack(const Description& description, const Layout& layout, TTrack& track, std::string* error);

// The whole way from description text to track: parse, lay out, derive.
bool BuildTrack(std::string_view text, const tilecat::Catalogue& catalogue, TTrack& track, std::string* error);

// Station on the loop of the start/finish line (checkpoint 1): the start
// line of a start/finish tile right after the leading grid tile, else just
// past that grid tile; none without a leading grid tile on the route.
std::optional<double> StartLineStation(const Layout& layout);

// The parts, each filling its lists of `track` from the layout.
void DeriveCheckpoints(const Layout& layout, TTrack& track);
void DeriveRacingLines(const Layout& layout, TTrack& track);
void DerivePitLine(const Layout& layout, TTrack& track);
void DeriveWalls(const Layout& layout, TTrack& track);

}  // namespace trackbuild
