// The balance of the game in a few seeded cells of the full sweep
// (tools/racesim/sweep.py runs them all): the steady stand-in player,
// weapons on, 3 laps. Each figure has the band the sweep holds it to; a
// change of rules or tuning that moves one out of it fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/racesim/sim_fixture.h"
#include "tools/racesim/race_sim.h"
#include "tools/racesim/sim_report.h"

namespace {

using RacesimBalance = SimulatorSuite;

struct Cell {
  std::string track;
  int difficulty;
};

// `races` races of one cell from `seed` on; the player is the steady
// stand-in in normal races, absent in survival ones.
std::vector<racesim::RaceOutcome> RunCell(racesim::Simulator& sim, const Cell& cell, int raceType, uint64_t seed,
                                          int races) {
  racesim::SimOptions options;
  options.track = cell.track;
  options.difficulty = cell.difficulty;
  options.raceType = raceType;
  options.steadyPlayer = raceType == 1;
  std::vector<racesim::RaceOutcome> outcomes;
  for (int i = 0; i < races; ++i) {
    std::string error;
    outcomes.push_back(sim.Run(options, seed + static_cast<uint64_t>(i), error));
    EXPECT_EQ(outcomes.back().ships.size(), 12u) << error;
  }
  return outcomes;
}

std::string Describe(const std::vector<racesim::RaceOutcome>& outcomes) {
  std::string text;
  for (size_t i = 0; i < outcomes.size(); ++i) text += racesim::FormatRace(outcomes[i], static_cast<int>(i) + 1, 0);
  return text + racesim::FormatSummary(outcomes);
}

TEST_F(RacesimBalance, DifficultyCurvePlacesAndPasses) {
  struct Level {
    int difficulty;
    std::vector<std::string> tracks;
    double bestPlace, worstPlace;  // the steady player's mean over the level's races
    double minWins, maxWins;       // share of them it wins
  };
  // Three races a track: easy is won often but not by a mile, normal is a
  // fight in the pack, hard leaves the player in the back half.
  const Level levels[] = {
      {1, {"Babstar", "Yuurot"}, 1, 3, 0.4, 0.8},
      {2, {"Lazcon", "Babstar", "Yuurot"}, 3.5, 7, 0.05, 0.3},
      {3, {"Babstar", "Lazcon", "Yuurot"}, 6, 10, 0, 1},
  };
  std::vector<racesim::RaceOutcome> all;
  for (const Level& level : levels) {
    SCOPED_TRACE(testing::Message() << "level " << level.difficulty);
    std::vector<racesim::RaceOutcome> races;
    for (const std::string& track : level.tracks) {
      const std::vector<racesim::RaceOutcome> cell = RunCell(*sim_, {track, level.difficulty}, 1, 7101, 3);
      races.insert(races.end(), cell.begin(), cell.end());
    }
    const racesim::Figures f = racesim::FiguresOf(races);
    ASSERT_EQ(f.playerRaces, static_cast<int>(races.size()));
    const double wins = static_cast<double>(f.playerWins) / f.playerRaces;
    EXPECT_GE(f.meanPlace, level.bestPlace) << Describe(races);
    EXPECT_LE(f.meanPlace, level.worstPlace) << Describe(races);
    EXPECT_GE(wins, level.minWins) << Describe(races);
    EXPECT_LE(wins, level.maxWins) << Describe(races);
    if (level.difficulty == 1) {
      EXPECT_LE(f.meanWinMargin, 0.15) << Describe(races);
    }
    if (level.difficulty == 2) {
      EXPECT_EQ(f.stuck, 0) << Describe(races);
      EXPECT_EQ(f.capped, 0) << Describe(races);
      EXPECT_EQ(f.finished + f.destroyed, f.ships) << "every ship not wrecked finishes";
      EXPECT_EQ(f.closeRaces, f.races) << "the field within 20 % of the winner\n" << Describe(races);
    }
    if (level.difficulty == 3) {
      EXPECT_GT(f.playerPodiums, 0) << "hard, not hopeless";
    }
    all.insert(all.end(), races.begin(), races.end());
  }
  const racesim::Figures f = racesim::FiguresOf(all);
  EXPECT_LE(f.placeChanges, 3 * (f.overtakes + f.wrecksAhead)) << "places flicker";
  EXPECT_GT(f.overtakes, 0);
  ASSERT_GT(f.bombBlasts, 0);
  EXPECT_LE(f.droppersInBlast * 5, f.bombBlasts) << "droppers caught by their own bombs";
}

// A computer-only survival race ends with one ship left, in minutes.
TEST_F(RacesimBalance, SurvivalEndsWithOneShipWithinMinutes) {
  const std::vector<racesim::RaceOutcome> outcomes = RunCell(*sim_, {"Test_Track", 2}, 4, 7101, 1);
  const racesim::Figures f = racesim::FiguresOf(outcomes);
  EXPECT_EQ(f.oneLeft, 1) << Describe(outcomes);
  ASSERT_EQ(f.gameMs.size(), 1u);
  EXPECT_GE(f.gameMs[0], 4 * 60000) << Describe(outcomes);
  EXPECT_LE(f.gameMs[0], 12 * 60000) << Describe(outcomes);
  EXPECT_EQ(f.stuck, 0);
}

}  // namespace
