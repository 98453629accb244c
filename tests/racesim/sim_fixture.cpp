/*
 * Makes one shared Simulator before a suite's tests run and destroys it after they finish, so
 * every test reuses it.
 */
#include "tests/racesim/sim_fixture.h"

#include <string>

std::unique_ptr<racesim::Simulator> SimulatorSuite::sim_;

void SimulatorSuite::SetUpTestSuite() {
  sim_ = std::make_unique<racesim::Simulator>();
  std::string error;
  ASSERT_TRUE(sim_->Prepare(QUORBIT_DATA_DIR, error)) << error;
}

void SimulatorSuite::TearDownTestSuite() { sim_.reset(); }
