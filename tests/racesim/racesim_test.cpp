// racesim: its command line, and whole seeded races on every stock track as
// a regression check of the pilots and the race rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/racesim/sim_fixture.h"
#include "tools/racesim/race_sim.h"
#include "tools/racesim/sim_options.h"
#include "tools/racesim/sim_report.h"

namespace {

using racesim::ParseSimOptions;

// Parsing yields either filled options or none plus an error text; an empty argument list must
// give the defaults checked here.
TEST(RacesimOptions, DefaultsFlagsAndRefusals) {
  const auto defaults = ParseSimOptions({});
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->track, "Lazcon");
  EXPECT_EQ(defaults.options->laps, 3);
  EXPECT_EQ(defaults.options->difficulty, 2);
  EXPECT_EQ(defaults.options->raceType, 1);
  EXPECT_EQ(defaults.options->races, 1);
  EXPECT_FALSE(defaults.options->bench);
  EXPECT_TRUE(defaults.options->weapons);

  const auto full = ParseSimOptions({"--track", "Narp", "--laps", "5", "--difficulty", "3", "--type", "survival",
                                     "--seed", "42", "--races", "7"});
  ASSERT_TRUE(full.options) << full.error;
  EXPECT_EQ(full.options->track, "Narp");
  EXPECT_EQ(full.options->laps, 5);
  EXPECT_EQ(full.options->difficulty, 3);
  // The race type is given by word but stored as a number: "survival" becomes 4, "eliminator" 3,
  // and the default is 1.
  EXPECT_EQ(full.options->raceType, 4);
  EXPECT_EQ(full.options->seed, 42u);
  EXPECT_EQ(full.options->races, 7);
  EXPECT_EQ(ParseSimOptions({"--type", "eliminator"}).options->raceType, 3);
  EXPECT_TRUE(ParseSimOptions({"--bench", "--track", "Narp"}).options->bench);
  // steadyPlayer is off by default; "--player steady" turns it on, and "computer" is the other
  // accepted value, which leaves it off.
  EXPECT_FALSE(defaults.options->steadyPlayer);
  EXPECT_TRUE(ParseSimOptions({"--player", "steady"}).options->steadyPlayer);
  EXPECT_FALSE(ParseSimOptions({"--player", "computer"}).options->steadyPlayer);
  EXPECT_FALSE(ParseSimOptions({"--weapons", "off"}).options->weapons);
  EXPECT_TRUE(ParseSimOptions({"--weapons", "on"}).options->weapons);
  EXPECT_EQ(ParseSimOptions({"--record", "a.qrun"}).options->recordPath, "a.qrun");
  EXPECT_EQ(ParseSimOptions({"--replay", "a.qrun"}).options->replayPath, "a.qrun");

  // Refusals cover out-of-range numbers, trailing junk such as "3x" or "2.5", a negative seed, a
  // flag with no value, an unknown flag, empty paths or names, words outside each flag's set, and
  // recording combined with several races or with a replay.
  const std::vector<std::vector<std::string>> bad = {
      {"--laps", "0"},     {"--laps", "3x"},       {"--difficulty", "4"}, {"--type", "drag"},
      {"--seed", "-1"},    {"--races", "0"},       {"--laps"},            {"--colour", "red"},
      {"--track", ""},     {"--difficulty", "2.5"}, {"--player", "human"}, {"--weapons", "yes"},
      {"--record", "a", "--races", "2"}, {"--record", "a", "--replay", "b"}, {"--replay", ""},
  };
  // Each refused list must give no options and a non-empty error; args[0] only labels the failure
  // message.
  for (const auto& args : bad) {
    const auto parsed = ParseSimOptions(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_FALSE(parsed.error.empty()) << args[0];
  }
}

using RacesimRace = SimulatorSuite;

// One seeded 3-lap race on normal per stock track: nobody gets stuck and
// every ship that is not wrecked sees the flag.
TEST_F(RacesimRace, EveryStockTrackRacesToTheFlag) {
  for (const std::string track : {"Lazcon", "Narp", "Yuurot", "Babstar", "Test_Track"}) {
    SCOPED_TRACE(track);
    racesim::SimOptions options;
    options.track = track;
    std::string error;
    const racesim::RaceOutcome outcome = sim_->Run(options, 1, error);
    ASSERT_EQ(outcome.ships.size(), 12u) << error;
    EXPECT_FALSE(outcome.anyStuck) << racesim::FormatRace(outcome, 1, 1);
    for (const racesim::ShipResult& ship : outcome.ships) {
      // Ships with damage of 100 or more are wrecked and need not finish, so none of the finish
      // checks apply to them.
      if (ship.damage >= 100) continue;
      EXPECT_EQ(ship.laps, 3) << ship.name;
      EXPECT_GT(ship.finishTime, 0) << ship.name;
      EXPECT_GT(ship.bestLap, 0) << ship.name;
      // The best of three laps cannot be slower than their mean, so three best laps fit in the
      // finish time; 100 ms a lap is allowed as slack. For example, a 180000 ms finish allows a
      // best lap up to 60100 ms.
      EXPECT_LE(ship.bestLap * 3, ship.finishTime + 3 * 100) << ship.name << ": best lap no slower than the average";
    }
  }
}

// The pilots are tuned so that on normal the pack stays together, weapons
// aside: the last finisher within a fifth of the winner's time in 95 % of
// races (here 19 of four races a track), and never far beyond.
TEST_F(RacesimRace, NormalRacesAreClose) {
  int close = 0, races = 0;
  for (const std::string track : {"Lazcon", "Narp", "Yuurot", "Babstar", "Test_Track"}) {
    for (const uint64_t seed : {3u, 4u, 5u, 6u}) {
      racesim::SimOptions options;
      options.track = track;
      options.weapons = false;
      std::string error;
      const racesim::RaceOutcome outcome = sim_->Run(options, seed, error);
      ASSERT_EQ(outcome.ships.size(), 12u) << error;
      ++races;
      // The comparison adds 1 for a race whose spread is under 0.20, while every race must stay
      // under 0.25.
      close += racesim::FinishSpread(outcome) < 0.20;
      EXPECT_LT(racesim::FinishSpread(outcome), 0.25) << track << "\n" << racesim::FormatRace(outcome, 1, seed);
    }
  }
  // Integer form of close / races >= 95 %: with 20 races, close must be at least 19.
  EXPECT_GE(close * 100, races * 95) << close << " of " << races;
}

TEST_F(RacesimRace, ASeedReplaysTheSameRace) {
  racesim::SimOptions options;
  options.track = "Test_Track";
  options.laps = 1;
  std::string error;
  const auto first = sim_->Run(options, 7, error);
  // The same options and seed again; the ids are compared index by index, so ship order must match
  // as well as times, damage and the update count.
  const auto again = sim_->Run(options, 7, error);
  ASSERT_EQ(first.ships.size(), 12u) << error;
  ASSERT_EQ(again.ships.size(), 12u);
  EXPECT_EQ(first.updates, again.updates);
  for (size_t i = 0; i < first.ships.size(); ++i) {
    EXPECT_EQ(first.ships[i].id, again.ships[i].id);
    EXPECT_EQ(first.ships[i].finishTime, again.ships[i].finishTime);
    EXPECT_DOUBLE_EQ(first.ships[i].damage, again.ships[i].damage);
  }
}

TEST_F(RacesimRace, AnUnknownTrackIsAnError) {
  racesim::SimOptions options;
  options.track = "No_Such_Track";
  std::string error;
  // An unknown track gives no ships at all, and the error must name the track.
  EXPECT_TRUE(sim_->Run(options, 1, error).ships.empty());
  EXPECT_NE(error.find("No_Such_Track"), std::string::npos);
}

}  // namespace
