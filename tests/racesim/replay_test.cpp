// The race recording and the ghost lap, on whole seeded races: what is
// recorded is what happened, and the ghost of a lap flies that lap again
// without touching the race.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "race/car.h"
#include "race/ghost_file.h"
#include "race/replay.h"
#include "shell/globals.h"
#include "tests/racesim/sim_fixture.h"
#include "tools/racesim/race_sim.h"

namespace {

class ReplayRace : public SimulatorSuite {
protected:
  void TearDown() override { sim_->OnStep(nullptr); }

  static racesim::SimOptions Narp() {
    racesim::SimOptions options;
    options.track = "Narp";
    options.steadyPlayer = true;
    return options;
  }

};

struct Seen {
  float x, y;
  float direction;
  int lap, position;
  bool destroyed;
};

TEST_F(ReplayRace, PlayedBackFramesAreTheRaceAsItRan) {
  // Every update, every ship as the race itself has it.
  std::vector<std::map<int, Seen>> run;
  sim_->OnStep([this, &run] {
    auto& now = run.emplace_back();
    for (const TCarPtr& car : sim_->World().cars) {
      now[car->id] = {static_cast<float>(car->x), static_cast<float>(car->y), car->direction, car->lapscomplete,
                      car->position, car->damage >= 100};
    }
  });
  std::string error;
  // Weapons on: their pushes and wrecks come after the ships' own update and
  // must be in the same update's frame.
  const racesim::RaceOutcome outcome = sim_->Run(Narp(), 3, error);
  ASSERT_EQ(outcome.ships.size(), 12u) << error;
  ASSERT_EQ(ReplayLength(sim_->World()), run.size());
  ASSERT_EQ(run.size(), static_cast<size_t>(outcome.updates));

  int mismatches = 0;
  for (size_t i = 0; i < run.size() && mismatches < 5; ++i) {
    const std::vector<TReplayShip> ships = ReplayAt(sim_->World(), i);
    ASSERT_EQ(ships.size(), 12u);
    for (const TReplayShip& ship : ships) {
      const Seen& seen = run[i].at(ship.car->id);
      const TReplayFrame& f = ship.now;
      const double turn = std::remainder(static_cast<double>(f.Direction()) - seen.direction, 360.0);
      const bool same = f.x == seen.x && f.y == seen.y && std::abs(turn) <= 360.0 / 65536 && f.lap == seen.lap &&
                        f.Position() == seen.position && f.Has(kReplayDestroyed) == seen.destroyed;
      const Seen& earlier = run[i > 0 ? i - 1 : 0].at(ship.car->id);
      const bool blendsFromBefore = ship.before.x == earlier.x && ship.before.y == earlier.y;
      if (!same || !blendsFromBefore) {
        ++mismatches;
        ADD_FAILURE() << "update " << i << ", ship " << ship.car->id << ": played back (" << f.x << ", " << f.y
                      << ") lap " << int(f.lap) << " pos " << f.Position() << ", ran (" << seen.x << ", " << seen.y
                      << ") lap " << seen.lap << " pos " << seen.position;
      }
    }
  }
  // The race went somewhere: laps were done, and weapons hit ships.
  EXPECT_GT(run.back().at(1).lap, 0);
  EXPECT_GT(outcome.weaponsFired, 0);
  EXPECT_EQ(ReplayAt(sim_->World(), run.size()).size(), 0u) << "past the end there is nothing";
}

TEST_F(ReplayRace, BestLapIsKeptAndItsGhostFliesItWithoutTouchingTheRace) {
  const std::string path = GhostPath("Narp");
  plat::DeleteFile(path);
  std::string error;
  const racesim::RaceOutcome first = sim_->Run(Narp(), 5, error);
  ASSERT_EQ(first.ships.size(), 12u) << error;
  int bestLap = 0;
  for (const auto& ship : first.ships) {
    if (ship.player) bestLap = ship.bestLap;
  }
  ASSERT_GT(bestLap, 0);
  const auto bytes = plat::ReadBinaryFile(path);
  ASSERT_TRUE(bytes) << "no ghost file at " << path;
  std::string why;
  const auto ghost = DecodeGhost(*bytes, why);
  ASSERT_TRUE(ghost) << why;
  EXPECT_EQ(ghost->laptime, bestLap);
  EXPECT_EQ(ghost->shipid, 1);
  // One frame per fixed update of the lap; the lap is timed within an update.
  EXPECT_NEAR(static_cast<int>(ghost->frames.size()) * g_UpdateStep, bestLap, g_UpdateStep);

  // The same seed again, now with the ghost: after each of the player's lap
  // starts the ghost flies the stored frames one per update.
  int flown = 0, restarts = 0, lastLap = -1;
  size_t sinceStart = 0;
  sim_->OnStep([&] {
    const TCarPtr player = sim_->World().ShipById(1);
    if (player->lapscomplete != lastLap && player->lapscomplete >= 0) {
      lastLap = player->lapscomplete;
      sinceStart = 0;
      if (player->RaceIsOver() == 0) ++restarts;
    }
    if (lastLap < 0 || player->RaceIsOver() != 0) return;
    if (sinceStart < ghost->frames.size()) {
      const TGhostFrame& f = ghost->frames[sinceStart];
      ASSERT_EQ(player->link_CurrentGhostFrame, sinceStart + 1);
      ASSERT_EQ(player->gx, f.x);
      ASSERT_EQ(player->gy, f.y);
      ++flown;
    }
    ++sinceStart;
  });
  const racesim::RaceOutcome again = sim_->Run(Narp(), 5, error);
  ASSERT_EQ(again.ships.size(), 12u);
  EXPECT_EQ(restarts, 3) << "the ghost starts with each lap";
  EXPECT_GT(flown, 2 * static_cast<int>(ghost->frames.size()));
  for (size_t i = 0; i < first.ships.size(); ++i) {
    EXPECT_EQ(again.ships[i].id, first.ships[i].id);
    EXPECT_EQ(again.ships[i].finishTime, first.ships[i].finishTime) << "the ghost touched the race";
    EXPECT_EQ(again.ships[i].damage, first.ships[i].damage);
  }
  EXPECT_EQ(plat::ReadBinaryFile(path), bytes) << "no faster lap: the stored one stays";

  // A damaged file flies no ghost and is replaced by the next best lap.
  std::vector<uint8_t> damaged = *bytes;
  damaged[damaged.size() / 2] ^= 0x10;
  ASSERT_TRUE(plat::WriteBinaryFile(path, damaged));
  sim_->OnStep([this] {
    const TCarPtr player = sim_->World().ShipById(1);
    if (player->lapscomplete < 1) {
      ASSERT_TRUE(player->l_GhostLap.empty()) << "a damaged ghost flew";
    }
  });
  testing::internal::CaptureStderr();
  sim_->Run(Narp(), 5, error);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Narp.ghost ignored: checksum"), std::string::npos) << log;
  EXPECT_EQ(plat::ReadBinaryFile(path), bytes);
}

}  // namespace
