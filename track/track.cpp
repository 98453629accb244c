/*
 * Clears, colours and checks the track model, and looks up its points by id. The grid checks read
 * level 1 only and resolve each cell id through the tile set, so without a tile set no starting
 * tile is ever counted.
 */
#include "track/track.h"

#include <algorithm>

std::shared_ptr<TTrack> g_CurrentTrack;

namespace {
// Colour codes for the numbers 1..8, found at index number minus one.
constexpr std::array<const char*, 8> kTrackColours = {"$FFFF0000", "$FF00FF66", "$FF0066FF", "$FFFFFF00",
                                                      "$FF00FFFF", "$FFFF66FF", "$FFFF9900", "$FF6600FF"};
}  // namespace

void TTrack::EraseTrack() {
  for (auto& level : tile_level) {
    for (auto& column : level) std::fill(column.begin(), column.end(), TTileData{});
  }
  l_objects.clear();
  l_waylines.clear();
  for (auto& line : l_waypoints) line.clear();
  l_pitwaypoints.clear();
  l_wallpoints.clear();
}

void TTrack::SetTrackColour(int colour) {
  // 9 or more becomes 1; a number below 1 is stored as it is, and the old code stays.
  i_Colour = colour > 8 ? 1 : colour;
  if (i_Colour >= 1 && i_Colour <= 8) s_Colour = kTrackColours[static_cast<size_t>(i_Colour - 1)];
}

bool TTrack::HasCompleteGrid() const {
  std::array<int, kStartingGridTiles.size()> uses{};
  for (const auto& column : tile_level[1]) {
    for (const TTileData& cell : column) {
      const TTile* tile = tileset ? tileset->TrackTile(cell.id) : nullptr;
      if (!tile) continue;
      for (size_t i = 0; i < kStartingGridTiles.size(); ++i) {
        if (tile->name == kStartingGridTiles[i]) ++uses[i];
      }
    }
  }
  // Each name must appear exactly once, so a missing or doubled starting tile fails, as does a
  // track with no tile set.
  return std::all_of(uses.begin(), uses.end(), [](int n) { return n == 1; });
}

std::vector<std::string> TTrack::SaveWarnings() const {
  std::vector<std::string> warnings;
  const bool anyRacingPoint =
      std::any_of(l_waypoints.begin(), l_waypoints.end(), [](const TWayPointList& line) { return !line.empty(); });
  if (!anyRacingPoint) warnings.emplace_back("CMESSAGE_EDITORWARNING_RACINGLINES");
  if (l_pitwaypoints.empty()) warnings.emplace_back("CMESSAGE_EDITORWARNING_PITLANE");
  if (l_waylines.empty()) warnings.emplace_back("CMESSAGE_EDITORWARNING_CHECKPOINTS");
  return warnings;
}

TWayPointPtr TTrack::GetWayPoint(int id, const TWayPointList& list) {
  for (const auto& p : list) {
    // Ids 1, 2, 5 asked for 3 give the point with id 5; asked for 6, they give the first point.
    if (p->id >= id) return p;
  }
  return list.empty() ? nullptr : list.front();
}

TWayLinePtr TTrack::GetWayLine(int id) const {
  for (const auto& line : l_waylines) {
    if (line->id >= id) return line;
  }
  return l_waylines.empty() ? nullptr : l_waylines.front();
}
