// A recorded run played back is the race again: every ship at every update,
// bit for bit, through the step, through the run file and through racesim's
// command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "race/car.h"
#include "race/run_file.h"
#include "race/weapon.h"
#include "tests/support/temp_dir.h"
#include "tests/racesim/sim_fixture.h"
#include "tools/racesim/race_sim.h"
#include "tools/racesim/sim_report.h"

namespace {

// Everything of every ship that the race goes on from, and the weapons in
// play, folded into one number per update.
uint64_t StateHash(const TRaceWorld& world) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (const TCarPtr& car : world.cars) {
    const double d[] = {car->x, car->y, car->xvel, car->yvel, car->damage, car->kers};
    const float f[] = {car->speed, car->drift, car->steer, car->direction};
    const int i[] = {car->id, car->lapscomplete, car->lastwayline, car->weapon, car->weaponcount, car->position,
                     car->racefinishtime};
    mix(d, sizeof d);
    mix(f, sizeof f);
    mix(i, sizeof i);
  }
  const size_t weapons = world.weapons.size();
  mix(&weapons, sizeof weapons);
  return h;
}

class RunReplay : public SimulatorSuite {
protected:
  void TearDown() override { sim_->OnStep(nullptr); }

  static racesim::SimOptions Options() {
    racesim::SimOptions options;
    options.track = "Babstar";
    options.laps = 3;
    options.steadyPlayer = true;  // the player's controls come from outside
    options.weapons = true;
    return options;
  }

};

TEST_F(RunReplay, PlayedBackThroughItsFileTheRaceIsTheSameAtEveryUpdate) {
  std::vector<uint64_t> ran, replayed;
  std::vector<uint64_t>* into = &ran;
  sim_->OnStep([this, &into] { into->push_back(StateHash(sim_->World())); });
  std::string error;
  const racesim::RaceOutcome original = sim_->Run(Options(), 9001, error);
  ASSERT_EQ(original.ships.size(), 12u) << error;
  EXPECT_GT(original.weaponsFired, 0);
  ASSERT_EQ(original.run.controls.size(), static_cast<size_t>(original.updates));

  const std::vector<uint8_t> bytes = EncodeRun(original.run);
  const auto run = DecodeRun(bytes, error);
  ASSERT_TRUE(run) << error;
  // A keyboard player's race: a few kilobytes for minutes of racing.
  EXPECT_LT(bytes.size(), 16u * 1024);

  into = &replayed;
  const racesim::RaceOutcome again = sim_->Replay(*run, error);
  ASSERT_EQ(again.ships.size(), 12u) << error;
  ASSERT_EQ(replayed.size(), ran.size());
  const auto differ = std::mismatch(ran.begin(), ran.end(), replayed.begin());
  EXPECT_EQ(differ.first, ran.end()) << "first differs at update " << (differ.first - ran.begin());
  for (size_t i = 0; i < original.ships.size(); ++i) {
    EXPECT_EQ(again.ships[i].id, original.ships[i].id);
    EXPECT_EQ(again.ships[i].finishTime, original.ships[i].finishTime);
    EXPECT_EQ(again.ships[i].bestLap, original.ships[i].bestLap);
    EXPECT_EQ(again.ships[i].damage, original.ships[i].damage);
  }

  // One control changed early on is another race.
  TRunFile changed = *run;
  changed.controls[700].left = !changed.controls[700].left;
  changed.controls[701].left = !changed.controls[701].left;
  replayed.clear();
  sim_->Replay(changed, error);
  EXPECT_NE(replayed, ran);
}

TEST_F(RunReplay, ShipsStillRacingWhenARunEndsAreCappedNotStuck) {
  std::string error;
  racesim::RaceOutcome original = sim_->Run(Options(), 9002, error);
  ASSERT_EQ(original.ships.size(), 12u) << error;
  // The run cut off a minute into the race: every ship is still going.
  TRunFile cut = original.run;
  cut.controls.resize(60 * 60);
  const racesim::RaceOutcome again = sim_->Replay(cut, error);
  ASSERT_EQ(again.ships.size(), 12u) << error;
  EXPECT_FALSE(again.anyStuck);
  for (const racesim::ShipResult& s : again.ships) {
    EXPECT_TRUE(s.capped) << s.name;
    EXPECT_FALSE(s.stuck) << s.name;
  }
  EXPECT_NE(racesim::FormatRace(again, 1, 9002).find("CAPPED"), std::string::npos);
}

TEST_F(RunReplay, ARunMadeAtAnotherUpdateRateIsRefused) {
  TRunFile run;
  run.start = racesim::Simulator::StartOf(Options(), 1);
  run.start.updatespersecond = 30;
  std::string error;
  EXPECT_TRUE(sim_->Replay(run, error).ships.empty());
  EXPECT_NE(error.find("update rate"), std::string::npos);
}

// racesim --record writes the run; --replay prints the same table.
TEST(RacesimCommand, RecordThenReplayPrintsTheSameTable) {
  const testsupport::TempDir dir;
  const std::string file = dir.Path() + "race.qrun";
  const std::string racesim = std::string(QUORBIT_BINARY_DIR) + "/tools/racesim/racesim";
  auto output = [](const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
      pclose(pipe);
    }
    return text;
  };
  const std::string recorded =
      output(racesim + " --track Test_Track --laps 1 --player steady --seed 31 --record " + file);
  ASSERT_NE(recorded.find("race 1 (seed 31)"), std::string::npos) << recorded;
  ASSERT_TRUE(plat::ReadBinaryFile(file));
  const std::string replayed = output(racesim + " --replay " + file);
  EXPECT_EQ(replayed, recorded);
}

}  // namespace
