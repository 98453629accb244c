// The race clock: the game's own frame loop runs the race racesim runs for
// the same seed, to the millisecond, whatever the frame rate, and a stall
// in the middle of a lap changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/fixed_step.h"
#include "race/car.h"
#include "race/race_step.h"
#include "shell/globals.h"
#include "tests/support/fake_clock.h"
#include "tests/racesim/sim_fixture.h"
#include "tools/racesim/race_sim.h"
#include "track/track.h"

namespace {

struct Finish {
  int id = 0, laps = 0, finishTime = 0, bestLap = 0;
  bool operator==(const Finish&) const = default;
};

void PrintTo(const Finish& f, std::ostream* os) {
  *os << "ship " << f.id << ": " << f.laps << " laps, " << f.finishTime << " ms, best " << f.bestLap;
}

std::vector<Finish> TableOf(const racesim::RaceOutcome& outcome) {
  std::vector<Finish> table;
  for (const racesim::ShipResult& s : outcome.ships) table.push_back({s.id, s.laps, s.finishTime, s.bestLap});
  return table;
}

class RaceClock : public SimulatorSuite {
protected:
  static racesim::SimOptions Options() {
    racesim::SimOptions options;
    options.track = "Lazcon";
    options.laps = 2;
    return options;
  }

  // The race of `seed` flown in the game's frame loop, a frame drawn every
  // `frameMs` of the wall clock, frame `stallFrame` taking `stallMs`, for as
  // many updates as racesim ran it. Every lap time is added to `laps`.
  static std::vector<Finish> FlyInTheGameLoop(uint64_t seed, int updates, int frameMs, int stallFrame, int stallMs,
                                              std::vector<int>& laps) {
    testsupport::FakeClock clock(5000000);
    std::string error;
    EXPECT_TRUE(sim_->StartRace(racesim::Simulator::StartOf(Options(), seed), error)) << error;
    TRaceWorld& world = sim_->World();
    g_Accumulator = 0;
    int ran = 0, frame = 0;
    RunFixedStepLoop(
        [&] {
          for (const TRaceEvent& e : Step(world, {})) {
            if (e.kind == TRaceEventKind::kLap) laps.push_back(e.value);
          }
          return ++ran == updates ? 1 : 0;
        },
        [&](float) { clock.Advance(++frame == stallFrame ? stallMs : frameMs); });
    std::vector<Finish> table;
    world.Sort(TShipOrder::kFinish);
    for (const TCarPtr& car : world.cars) {
      table.push_back({car->id, std::max(0, car->lapscomplete), car->racefinishtime, car->bestlaptime});
    }
    return table;
  }

};

TEST_F(RaceClock, TheGameLoopAtAnyFrameRateRunsRacesimsRace) {
  std::string error;
  const racesim::RaceOutcome reference = sim_->Run(Options(), 7005, error);
  ASSERT_EQ(reference.ships.size(), 12u) << error;
  ASSERT_FALSE(reference.anyStuck);
  for (const int frameMs : {50, 7}) {  // 20 and about 144 frames a second
    SCOPED_TRACE(frameMs);
    std::vector<int> laps;
    EXPECT_EQ(FlyInTheGameLoop(7005, reference.updates, frameMs, 0, 0, laps), TableOf(reference));
    size_t lapsDone = 0;
    for (const racesim::ShipResult& s : reference.ships) lapsDone += static_cast<size_t>(s.laps);
    EXPECT_EQ(laps.size(), lapsDone);
  }
}

TEST_F(RaceClock, AStallMidLapTimesNoShortLapAndKeepsTheRecord) {
  std::string error;
  const racesim::RaceOutcome reference = sim_->Run(Options(), 7006, error);
  ASSERT_EQ(reference.ships.size(), 12u) << error;
  const int record = sim_->World().laprecord;
  int fastest = 0;
  for (const racesim::ShipResult& s : reference.ships) {
    if (s.bestLap > 0 && (fastest == 0 || s.bestLap < fastest)) fastest = s.bestLap;
  }
  ASSERT_GT(fastest, 10000);

  // Frame 1800 at 60 frames a second: 30 s in, mid-lap after the countdown.
  // The process stands still for 10 s, then carries on.
  std::vector<int> laps;
  EXPECT_EQ(FlyInTheGameLoop(7006, reference.updates, 16, 1800, 10000, laps), TableOf(reference));
  ASSERT_FALSE(laps.empty());
  EXPECT_GE(*std::min_element(laps.begin(), laps.end()), fastest);
  EXPECT_EQ(sim_->World().laprecord, record);
}

}  // namespace
