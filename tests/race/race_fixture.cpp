/*
 * Builds the private race world that the race tests share. SetUp saves the tuning, update-rate and
 * game-speed globals, sets known values, and paves a fresh track's level 1 with tarmac from a
 * pattern tile set. It then points both world_ and g_CurrentTrack at that track. TearDown restores
 * the saved globals and drops the current track. AddCar and Lay populate the world, while
 * PlayEvents and Reported read the events ships report into world_.events.
 */
#include "tests/race/race_fixture.h"

#include <utility>

#include "platform/pixmap.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"

namespace racefixture {

namespace {

// Fills every pixel of a size-by-size pixmap with one ARGB colour; the default of 256 matches the
// tile pattern size.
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
  // Twelve tiles make every Tiles index up to kGrid3 (11) valid; the names count from 1, so index
  // 0 is "Track_1.png".
  for (int i = 0; i < 12; ++i) {
    TTile tile;
    tile.id = i;
    tile.name = "Track_" + std::to_string(i + 1) + ".png";
    tile.imgpat = Filled(0xff808080);
    set->tracktile_array.push_back(tile);
  }
  // These overwrite the grey fill: the pit lane becomes green and the blank tile black.
  set->tracktile_array[kPitLane].imgpat = Filled(0xff00ff00);
  set->tracktile_array[kBlank].imgpat = Filled(0xff000000);
  // The quadrant tile starts all black, then its top-left 128 by 128 corner is painted grey.
  plat::Pixmap quadrant = FilledPixmap(0xff000000);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) quadrant.WritePixel(x, y, 0xff808080);
  }
  set->tracktile_array[kQuadrant].imgpat = std::make_shared<const TerrainPattern>(quadrant);
  return set;
}

}  // namespace racefixture

void RaceTest::SetUp() {
  // Saved before anything changes, so TearDown can put back exactly what the test found.
  savedTuning_ = g_ShipTuning;
  savedUps_ = g_UpdatesPerSecond;
  savedSpeed_ = g_GameSpeed;

  // Equal update rate and game speed give a step factor of 1.
  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  // Resetting to defaults first keeps values left by other code from leaking into the tests.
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
  g_PlayMode = TPlayMode::kRacing;
  world_.racestatus = 1;
  world_.totallaps = 3;
  world_.track = track_;
  world_.clock = 100000;  // well past any off-spell of a fresh ship
  world_.type = 1;
  world_.difficulty = 1;
  // Seed 1 makes the world's random choices repeat from run to run.
  world_.random.Seed(1);
  // What the game draws of the race (minimap, display) reads the current track.
  g_CurrentTrack = track_;
}

void RaceTest::TearDown() {
  g_CurrentTrack.reset();
  g_ShipTuning = savedTuning_;
  g_UpdatesPerSecond = savedUps_;
  g_GameSpeed = savedSpeed_;
}

// std::exchange hands the events over and leaves world_.events empty, so events play only once and
// Reported sees none afterwards.
void RaceTest::PlayEvents() { PlayRaceEvents(world_, std::exchange(world_.events, {})); }

// Unlike PlayEvents, this leaves world_.events untouched.
std::vector<TRaceEvent> RaceTest::Reported(TRaceEventKind kind) const {
  std::vector<TRaceEvent> found;
  for (const TRaceEvent& e : world_.events) {
    if (e.kind == kind) found.push_back(e);
  }
  return found;
}

TCarPtr RaceTest::AddCar(int id, int controller, double x, double y) {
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
  // Taken from the roster size before adding, so ships rank in the order they were added: the
  // first is 1, the second 2.
  car->position = static_cast<int>(world_.cars.size()) + 1;
  world_.Add(car);
  return car;
}

void RaceTest::Lay(int tile, int tx, int ty, int rotation) {
  TTileData& cell = track_->tile_level[1][tx][ty];
  // The cell is reset first so nothing from the tarmac fill or an earlier Lay survives besides the
  // new id and rotation.
  cell = TTileData{};
  cell.id = tile;
  cell.rotation = rotation;
}
