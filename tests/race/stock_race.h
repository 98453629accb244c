#pragma once
// A race on a stock track with the real tuning constants, ship table and
// track: the twelve ships on the grid, ship 1 the player's, the start signal
// given, and the player's controls held as a test says.
#include <gtest/gtest.h>

#include <initializer_list>

#include "race/car.h"
#include "race/race_world.h"
#include "race/ship_tuning.h"
#include "tests/support/seeded_random.h"
#include "tests/support/temp_dir.h"

// The bits of TShipControls, for Hold.
enum HeldControl { kSteerLeft = 1, kSteerRight = 2, kThrust = 4, kBrake = 8, kFire = 16 };

class StockRaceTest : public ::testing::Test {
protected:
  // The grid follows the previous race's finishing times: ship 1 starts at
  // the back unless `playerOnPole`.
  void StartRace(bool playerOnPole);
  void TearDown() override;

  // Holds exactly these controls (kSteerLeft and the others) from now on.
  void Hold(std::initializer_list<int> held);
  // Race updates, the clock moving on by one step each; their events are
  // added to events_.
  void Run(int updates);

  TRaceWorld world_;
  testsupport::TempDir temp_;
  testsupport::SeededRandom seeded_;
  TShipControls controls_;
  TRaceEvents events_;
  TShipTuning savedTuning_;
};
