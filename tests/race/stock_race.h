#pragma once
// A race on a stock track with the real tuning constants, ship table and
// track: the twelve ships on the grid, ship 1 the player's, the start signal
// given, and the player's keys pressed through the window system's events.
#include <gtest/gtest.h>

#include <initializer_list>

#include "race/car.h"
#include "race/ship_tuning.h"
#include "tests/support/input_events.h"
#include "tests/support/seeded_random.h"
#include "tests/support/temp_dir.h"

class StockRaceTest : public ::testing::Test {
protected:
  // The grid follows the previous race's finishing times: ship 1 starts at
  // the back unless `playerOnPole`.
  void StartRace(bool playerOnPole);
  void TearDown() override;

  // Holds exactly these keys (virtual-key codes) from now on.
  void Hold(std::initializer_list<int> keys);
  // Fixed updates of every ship, the clock moving on by one step each.
  void Run(int updates);

  testsupport::TempDir temp_;
  testsupport::SeededRandom seeded_;
  testsupport::InputEvents events_;
  TShipTuning savedTuning_;
};
