/*
 * Builds tile sets and tracks in memory so tests need no pictures or stock track files.
 * NamedTileSet gives every tile a name, and FullTrack places tiles on that set through PlaceTile.
 * FullTrack then adds objects, checkpoint lines, racing lines, pit points and walls. PlaceTile
 * writes only level 1, so FullTrack sets level 0 directly.
 */
#include "tests/track/track_fixture.h"

#include <string>

namespace trackfixture {

std::shared_ptr<TTileSet> NamedTileSet() {
  auto set = std::make_shared<TTileSet>();
  for (int i = 0; i < 21; ++i) {
    TTile tile;
    tile.id = i;
    // Each name's number is one above the id, so id 9 is named "Track_10.png".
    tile.name = "Track_" + std::to_string(i + 1) + ".png";
    set->tracktile_array.push_back(tile);
  }
  for (int i = 0; i < 4; ++i) {
    TTile tile;
    tile.id = i;
    tile.name = "Object_" + std::to_string(i + 1) + ".png";
    set->objecttile_array.push_back(tile);
  }
  return set;
}

void PlaceTile(TTrack& track, int id, int x, int y, int w, int h, int rotation) {
  for (int i = x; i < x + w; ++i) {
    for (int j = y; j < y + h; ++j) track.tile_level[1][i][j] = TTileData{-1, 0, x, y, 0};
  }
  // The anchor is written after the loop so that it replaces the back-reference the loop gave cell
  // (x, y). For example, PlaceTile(t, 15, 7, 4, 2, 2) covers (7..8, 4..5): cell (7, 4) holds id
  // 15, and the other three cells hold -1 pointing back at (7, 4).
  track.tile_level[1][x][y] = TTileData{id, rotation, -1, -1, 0};
}

namespace {
TWayPointPtr Point(int id, int x, int y) { return std::make_shared<TWayPoint>(TWayPoint{id, x, y}); }
}  // namespace

std::shared_ptr<TTrack> FullTrack() {
  auto track = std::make_shared<TTrack>();
  track->tileset = NamedTileSet();
  track->SetTrackColour(3);
  // A rectangle of road from (3, 1) to (12, 8).
  for (int x = 3; x <= 12; ++x) {
    PlaceTile(*track, 0, x, 1, 1, 1, 90);
    PlaceTile(*track, 0, x, 8, 1, 1, 270);
  }
  for (int y = 2; y <= 7; ++y) {
    PlaceTile(*track, 1, 3, y);
    PlaceTile(*track, 1, 12, y, 1, 1, 180);
  }
  PlaceTile(*track, 9, 5, 1);
  PlaceTile(*track, 10, 6, 1);
  PlaceTile(*track, 11, 7, 1);
  PlaceTile(*track, 15, 7, 4, 2, 2);  // a 2x2 tile in the infield
  // PlaceTile only writes level 1, so this level 0 cell is set directly.
  track->tile_level[0][0][0] = TTileData{2, 90, -1, -1, 0};  // level 0 is stored too

  for (int i = 0; i < 3; ++i) {
    track->l_objects.push_back(std::make_shared<TTileData>(TTileData{i, 15 * i, 900 + 64 * i, 300, 0}));
  }
  for (int i = 1; i <= 4; ++i) {
    track->l_waylines.push_back(std::make_shared<TWayLine>(TWayLine{i, 256 * (i + 3), 256, 256 * (i + 3), 512}));
  }
  track->l_waylines.push_back(std::make_shared<TWayLine>(TWayLine{5, 3000, 2100, -1, -1}));
  for (int line = 0; line < kRacingLines; ++line) {
    if (line == 4) continue;
    for (int i = 1; i <= 20; ++i) track->l_waypoints[line].push_back(Point(i, 900 + 100 * i, 380 + line));
  }
  for (int i = 1; i <= 6; ++i) track->l_pitwaypoints.push_back(Point(i, 1000 + 50 * i, 600));
  for (int wall = 0; wall < 2; ++wall) {
    // Each wall opens with an id 0 point, followed by ids 1..30, at y 256 and 2056.
    track->l_wallpoints.push_back(Point(0, 768, 256 + wall * 1800));
    for (int i = 1; i <= 30; ++i) track->l_wallpoints.push_back(Point(i, 768 + 80 * i, 256 + wall * 1800));
  }
  return track;
}

}  // namespace trackfixture
