// Placing the ships on the starting grid and choosing their racing lines.
#include <algorithm>
#include <array>
#include <vector>

#include "race/car.h"
#include "shell/log.h"
#include "track/track.h"

namespace {

// Slots of a grid tile in position order, for an unrotated tile racing
// along +x: the leader furthest ahead, the two columns staggered.
constexpr std::array<std::array<int, 2>, 4> kGridSlots = {{{208, 81}, {144, 177}, {80, 81}, {16, 177}}};

// First race position a starting-grid tile holds, or 0 for other tiles.
int FirstPositionOfTile(const std::string& name) {
  for (size_t i = 0; i < kStartingGridTiles.size(); ++i) {
    if (name == kStartingGridTiles[i]) return static_cast<int>(i) * 4 + 1;
  }
  return 0;
}

void PlaceOnTile(const TRaceWorld& world, const TTrack& track, int tx, int ty, int rotation, int first) {
  const int s = static_cast<int>(track.mastertilesize);
  for (int slot = 0; slot < 4; ++slot) {
    const TCarPtr car = world.ShipAt(first + slot);
    if (!car) continue;
    int ox = kGridSlots[static_cast<size_t>(slot)][0];
    int oy = kGridSlots[static_cast<size_t>(slot)][1];
    // A quarter turn clockwise inside the tile for each 90 degrees.
    for (const int step : {0, 90, 180}) {
      if (rotation > step) {
        const int turned = s - oy;
        oy = ox;
        ox = turned;
      }
    }
    car->x = ox + tx * static_cast<double>(track.mastertilesize);
    car->y = oy + ty * static_cast<double>(track.mastertilesize);
    car->direction = static_cast<float>(rotation);
    car->nextwp.reset();
  }
}

}  // namespace

int TCar::GetNewRacingLine() {
  const TTrack* track = world ? world->track.get() : nullptr;
  if (!track) return 0;
  // Chosen among the usable lines directly, so a track without one cannot
  // keep the choice going for ever; the line is then left as it was.
  std::vector<int> usable;
  for (int i = 0; i < kRacingLines; ++i) {
    if (track->l_waypoints[static_cast<size_t>(i)].size() > 1) usable.push_back(i);
  }
  if (usable.empty()) return 0;
  const int pick = world->random.Rand(1, static_cast<int>(usable.size())) - 1;
  myracingline = usable[static_cast<size_t>(pick)];
  return 0;
}

int TCar::ResetStartingPositions(TRaceWorld& world) {
  LogWrite("ResetStartingPositions");
  const TTrack* track = world.track.get();
  if (!track || !track->tileset) return 0;

  world.Sort(TShipOrder::kFinish);
  for (const auto& car : world.cars) {
    car->racefinishtime = 0;
    car->finishcrossing = 0;
  }

  bool hasLine = false;
  for (const auto& line : track->l_waypoints) hasLine = hasLine || !line.empty();
  if (hasLine) {
    int position = 1;
    for (const auto& car : world.cars) {
      car->GetNewRacingLine();
      car->position = position++;
    }
  }

  const auto& level = track->tile_level[1];
  for (int tx = 0; tx < std::min(track->trackw, kTrackW); ++tx) {
    for (int ty = 0; ty < std::min(track->trackh, kTrackH); ++ty) {
      const TTileData& cell = level[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
      const TTile* tile = track->tileset->TrackTile(cell.id);
      if (!tile) continue;
      if (const int first = FirstPositionOfTile(tile->name); first > 0) PlaceOnTile(world, *track, tx, ty, cell.rotation, first);
    }
  }
  return 0;
}
