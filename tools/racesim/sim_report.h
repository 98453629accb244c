#pragma once
// racesim's printed tables.
#include <string>
#include <vector>

#include "tools/racesim/race_sim.h"

namespace racesim {

// One race: a line per ship in finishing order.
std::string FormatRace(const RaceOutcome& outcome, int raceNumber, uint64_t seed);

// Over all races: how many ships finished, how many got stuck, and the
// spread between the first and the last finisher as a share of the winner's time.
std::string FormatSummary(const std::vector<RaceOutcome>& outcomes);

// The spread of one race: (last finisher - winner) / winner; 0 with fewer
// than two finishers.
double FinishSpread(const RaceOutcome& outcome);

}  // namespace racesim
