#pragma once
// A race session on a track named "Lazcon" with ships made in memory, the
// game clock at 100000 (wall clock 1000000 on a fake clock), the starting
// database in a temporary folder, update rate and game speed 60 and an
// 800 x 600 screen. The globals the session touches come back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "race/car.h"
#include "tests/support/fake_clock.h"
#include "tests/support/seeded_random.h"
#include "tests/support/temp_dir.h"
#include "track/track.h"

class SessionTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A ship at the end of the roster: topspeed, handling and so on are 0,
  // position its place in the roster.
  TCarPtr AddShip(int id, const std::string& name, int controller = 0);
  TTrack& Track() { return *g_CurrentTrack; }

  testsupport::FakeClock clock_{1000000};
  testsupport::SeededRandom seeded_;
  testsupport::TempDir temp_;

private:
  struct Saved;
  std::shared_ptr<Saved> saved_;
};
