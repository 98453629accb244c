#include "tests/race/race_fixture.h"

#include "platform/pixmap.h"
#include "shell/globals.h"

namespace racefixture {

namespace {

plat::Pixmap FilledPixmap(uint32_t argb, int size = 256) {
  plat::Pixmap pattern(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) pattern.WritePixel(x, y, argb);
  }
  return pattern;
}

TerrainPatternPtr Filled(uint32_t argb) { return std::make_shared<const TerrainPattern>(FilledPixmap(argb)); }

}  // namespace

std::shared_ptr<TTileSet> PatternTileSet() {
  auto set = std::make_shared<TTileSet>();
  for (int i = 0; i < 12; ++i) {
    TTile tile;
    tile.id = i;
    tile.name = "Track_" + std::to_string(i + 1) + ".png";
    tile.imgpat = Filled(0xff808080);
    set->tracktile_array.push_back(tile);
  }
  set->tracktile_array[kPitLane].imgpat = Filled(0xff00ff00);
  set->tracktile_array[kBlank].imgpat = Filled(0xff000000);
  plat::Pixmap quadrant = FilledPixmap(0xff000000);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) quadrant.WritePixel(x, y, 0xff808080);
  }
  set->tracktile_array[kQuadrant].imgpat = std::make_shared<const TerrainPattern>(quadrant);
  return set;
}

}  // namespace racefixture

void RaceTest::SetUp() {
  savedTuning_ = g_ShipTuning;
  savedUps_ = g_UpdatesPerSecond;
  savedSpeed_ = g_GameSpeed;
  savedClock_ = g_GameClock;
  savedRaceType_ = g_RaceType;
  savedDifficulty_ = g_Difficulty;

  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  g_GameClock = 100000;  // well past any off-spell of a fresh ship
  g_RaceType = 1;
  g_Difficulty = 1;
  g_ShipTuning = TShipTuning{};
  g_ShipTuning.fric_tarmac = 0.98f;
  g_ShipTuning.fric_gravel = 0.94f;
  g_ShipTuning.fric_pitlane = 0.9f;
  g_ShipTuning.drift = 0.9f;
  g_ShipTuning.topspeed_standard = 9;

  track_ = std::make_shared<TTrack>();
  track_->tileset = racefixture::PatternTileSet();
  for (int x = 0; x < kTrackW; ++x) {
    for (int y = 0; y < kTrackH; ++y) track_->tile_level[1][x][y].id = racefixture::kTarmac;
  }
  track_->mode = 2;
  track_->racestatus = 1;
  track_->totallaps = 3;
  g_CurrentTrack = track_;
  l_Cars.reset();
}

void RaceTest::TearDown() {
  l_Cars.reset();
  g_CurrentTrack.reset();
  g_ShipTuning = savedTuning_;
  g_UpdatesPerSecond = savedUps_;
  g_GameSpeed = savedSpeed_;
  g_GameClock = savedClock_;
  g_RaceType = savedRaceType_;
  g_Difficulty = savedDifficulty_;
}

TCarPtr RaceTest::AddCar(int id, int controller, double x, double y) {
  if (!l_Cars) l_Cars.emplace();
  auto car = std::make_shared<TCar>();
  car->id = id;
  car->controller = controller;
  car->topspeed = 10;
  car->accel = 0.1;
  car->handling = 5;
  car->shield = 2;
  car->colour = "ff6600";
  car->x = car->oldx = x;
  car->y = car->oldy = y;
  car->position = static_cast<int>(l_Cars->size()) + 1;
  l_Cars->push_back(car);
  return car;
}

void RaceTest::Lay(int tile, int tx, int ty, int rotation) {
  TTileData& cell = track_->tile_level[1][tx][ty];
  cell = TTileData{};
  cell.id = tile;
  cell.rotation = rotation;
}
