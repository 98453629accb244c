#pragma once
// A race world of the test's own on a small made-up track: every cell
// tarmac unless a test lays other tiles, a normal race on easy, the clock
// well past any off-spell, an empty roster; update rate and game speed 60
// (so the step factor is 1) and known tuning constants, which come back
// afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "race/car.h"
#include "race/race_world.h"
#include "race/ship_tuning.h"
#include "tests/support/seeded_random.h"
#include "track/track.h"

namespace racefixture {

// Tile indices of the pattern tile set; every tile is "Track_<index+1>.png".
enum Tiles { kTarmac = 0, kPitLane = 1, kQuadrant = 2, kBlank = 3, kGrid1 = 9, kGrid2 = 10, kGrid3 = 11 };

// Patterns are 256 pixels square: tarmac grey, pit-lane green, black, and
// the quadrant tile, grey only in its top-left 128 x 128 corner.
std::shared_ptr<TTileSet> PatternTileSet();

}  // namespace racefixture

class RaceTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A ship added to the roster without the database: topspeed 10, accel
  // 0.1, handling 5, shield 2, at (x, y) heading 0.
  TCarPtr AddCar(int id, int controller, double x = 1000, double y = 1000);
  // Lays one tile on level 1 at (tx, ty).
  void Lay(int tile, int tx, int ty, int rotation = 0);
  // Plays the events reported so far as the game plays them (sounds,
  // sparks, voices, messages) and forgets them.
  void PlayEvents();
  // The events reported so far of one kind.
  std::vector<TRaceEvent> Reported(TRaceEventKind kind) const;

  std::shared_ptr<TTrack> track_;
  TRaceWorld world_;

private:
  testsupport::SeededRandom seeded_;
  TShipTuning savedTuning_;
  int savedUps_ = 0, savedSpeed_ = 0;
};
