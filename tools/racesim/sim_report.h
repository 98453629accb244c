#pragma once
// racesim's printed tables.
#include <string>
#include <vector>

#include "tools/racesim/race_sim.h"

namespace racesim {

// One race: a line per ship in finishing order, then the player's place
// changes and the bombs.
std::string FormatRace(const RaceOutcome& outcome, int raceNumber, uint64_t seed);

// Over all races: how many ships finished, how many got stuck, and the
// spread between the first and the last finisher as a share of the winner's time.
std::string FormatSummary(const std::vector<RaceOutcome>& outcomes);

// What a set of races shows about the balance of the game.
struct Figures {
  int races = 0;
  int ships = 0, finished = 0, stuck = 0, capped = 0, destroyed = 0;
  int closeRaces = 0;         // finish spread under 20 %
  int playerRaces = 0, playerWins = 0, playerPodiums = 0;
  double meanPlace = 0;       // the player's
  double meanWinMargin = 0;   // over its wins: (second's time - its time) / its time
  int oneLeft = 0;            // races ending with exactly one ship not wrecked
  std::vector<int> gameMs;    // each race's length
  int bombBlasts = 0, droppersInBlast = 0;
  int placeChanges = 0, overtakes = 0, wrecksAhead = 0;
};
Figures FiguresOf(const std::vector<RaceOutcome>& outcomes);

// The spread of one race: (last finisher - winner) / winner; 0 with fewer
// than two finishers.
double FinishSpread(const RaceOutcome& outcome);

}  // namespace racesim
