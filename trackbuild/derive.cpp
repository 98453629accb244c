/*
 * Turns a track description into a track. BuildTrack parses the text, lays the route out against
 * the tile catalogue, then derives. DeriveTrack fills the grid and refuses a route without a
 * starting-grid tile. It then places pads, and adds checkpoints, racing lines, pit line and walls
 * in that order.
 */
#include "trackbuild/derive.h"

#include <cmath>

#include "trackbuild/road_math.h"

namespace trackbuild {

// Returns at the first leg whose tile has gridfirst 1, placing the line on the next leg's tile at
// its startline offset, or 24 along it without one. Example: next leg at station 500 with
// startline 40 gives 540.
std::optional<double> StartLineStation(const Layout& layout) {
  const Stations st(layout.loop, true);
  for (size_t i = 0; i < layout.legs.size(); ++i) {
    const tilecat::Tile& tile = *layout.tiles[static_cast<size_t>(layout.legs[i].placed)].tile;
    if (tile.gridfirst != 1) continue;
    const Leg& next = layout.legs[(i + 1) % layout.legs.size()];
    const tilecat::Tile& after = *layout.tiles[static_cast<size_t>(next.placed)].tile;
    const double nextStart = st.at[static_cast<size_t>(next.first)];
    for (const auto& deco : after.decos) {
      // The start line is drawn across a straight road, at x along it.
      if (deco.kind == "startline" && !deco.args.empty()) return nextStart + deco.args[0];
    }
    return nextStart + 24;
  }
  return std::nullopt;
}

bool BuildTrack(std::string_view text, const tilecat::Catalogue& catalogue, TTrack& track, std::string* error) {
  const auto description = ParseDescription(text, error);
  if (!description) return false;
  const auto layout = BuildLayout(*description, catalogue, error);
  return layout && DeriveTrack(*description, *layout, track, error);
}

bool DeriveTrack(const Description& d, const Layout& layout, TTrack& track, std::string* error) {
  track.EraseTrack();
  track.SetTrackColour(d.colour);
  for (const PlacedTile& p : layout.tiles) {
    const int n = p.tile->cells;
    for (int x = p.column; x < p.column + n; ++x)
      for (int y = p.row; y < p.row + n; ++y) track.tile_level[1][x][y] = TTileData{-1, 0, p.column, p.row, 0};
    track.tile_level[1][p.column][p.row] = TTileData{p.tile->Index(), p.rotation, -1, -1, 0};
  }
  if (!StartLineStation(layout)) {
    if (error) *error = "the route has no leading starting-grid tile (Track_10)";
    return false;
  }

  const Stations st(layout.loop, true);
  for (const PadRow& row : d.pads) {
    // Items count from 1; an item equal to the leg count is the last leg, whose stretch runs to
    // the end of the lap.
    if (row.item > static_cast<int>(layout.legs.size())) {
      if (error) *error = "line " + std::to_string(row.line) + ": the route has no tile " + std::to_string(row.item);
      return false;
    }
    const size_t leg = static_cast<size_t>(row.item - 1);
    const double from = st.at[static_cast<size_t>(layout.legs[leg].first)];
    const double to = leg + 1 < layout.legs.size() ? st.at[static_cast<size_t>(layout.legs[leg + 1].first)] : st.total;
    const RoadPose& pose = layout.loop[st.IndexAt((from + to) / 2)];
    for (int offset : row.offsets) {
      const XY at = Beside(pose, offset);
      auto pad = std::make_shared<TTileData>();
      pad->id = row.kind == PadKind::Boost ? 0 : 1;
      // Pads turn in steps of 15 degrees; face them along the road.
      pad->rotation = (static_cast<int>(std::lround(pose.heading / 15.0)) * 15) % 360;
      pad->parentx = static_cast<int>(std::lround(at.x));
      pad->parenty = static_cast<int>(std::lround(at.y));
      track.l_objects.push_back(pad);
    }
  }

  DeriveCheckpoints(layout, track);
  DeriveRacingLines(layout, track);
  DerivePitLine(layout, track);
  DeriveWalls(layout, track);
  return true;
}

}  // namespace trackbuild
