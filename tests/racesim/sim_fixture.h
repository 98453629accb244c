#pragma once
// One simulator for a suite of whole-race tests: preparing it (the database,
// the tuning, the roster and the track) costs more than a race.
#include <gtest/gtest.h>

#include <memory>

#include "tools/racesim/race_sim.h"

class SimulatorSuite : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  static std::unique_ptr<racesim::Simulator> sim_;
};
