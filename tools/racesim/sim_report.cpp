/*
 * Turns race outcomes into printed text. FinishSpread measures how far behind the winner the last
 * finisher came, as a share of the winner's time. FiguresOf adds up counts over many races, using
 * FinishSpread for the close-race test. FormatRace writes one race's table and FormatSummary
 * writes the report over all races. FormatSummary builds on FiguresOf and adds its own sums of
 * weapons, damage and spreads.
 */
#include "tools/racesim/sim_report.h"

#include <algorithm>
#include <cstdio>

#include "common/text_format.h"

namespace racesim {

namespace {

// Every time in these reports goes through this one formatter, so all the columns come out in the
// same form.
std::string Time(int ms) { return FormatRaceTime(ms, 0); }

}  // namespace

// Example: finish times 60000, 66000 and 0 give first 60000 and last 66000, so the spread is 6000
// / 60000 = 0.1; the ship with time 0 did not finish and is skipped.
double FinishSpread(const RaceOutcome& outcome) {
  int first = 0, last = 0;
  for (const ShipResult& ship : outcome.ships) {
    if (ship.finishTime <= 0) continue;
    // A first of 0 means no finisher has been seen yet, because times of 0 or less are skipped
    // above.
    first = first == 0 ? ship.finishTime : std::min(first, ship.finishTime);
    last = std::max(last, ship.finishTime);
  }
  // A single finisher, or finishers all on the same time, leaves last equal to first, so the
  // spread is 0 rather than a division result.
  return first > 0 && last > first ? static_cast<double>(last - first) / first : 0;
}

std::string FormatRace(const RaceOutcome& outcome, int raceNumber, uint64_t seed) {
  std::string text;
  char line[200];
  std::snprintf(line, sizeof line, "race %d (seed %llu): %d updates, %s of game time, %d weapons fired\n", raceNumber,
                static_cast<unsigned long long>(seed), outcome.updates, Time(outcome.gameMs).c_str(),
                outcome.weaponsFired);
  text += line;
  text += "pos  id  ship          laps  finish      best lap    damage  pits  state\n";
  for (const ShipResult& s : outcome.ships) {
    // The state column is chosen in this order: STUCK, then CAPPED, then destroyed at 100 damage
    // or more, then finished if there is a finish time, otherwise out. Names longer than 12
    // characters are cut to 12 so the columns stay aligned.
    std::snprintf(line, sizeof line, "%3d  %2d  %-12.12s  %4d  %-10s  %-10s  %6.1f  %4d  %s\n", s.position, s.id,
                  s.name.c_str(), s.laps, Time(s.finishTime).c_str(), Time(s.bestLap).c_str(), s.damage, s.pitStops,
                  s.stuck    ? "STUCK"
                  : s.capped ? "CAPPED"
                             : (s.damage >= 100 ? "destroyed" : (s.finishTime > 0 ? "finished" : "out")));
    text += line;
    // The index text.size() - 1 is the newline that was just appended, so the tag goes at the end
    // of the ship's row and before the line break.
    if (s.player) text.insert(text.size() - 1, " (player)");
  }
  bool player = false;
  for (const ShipResult& s : outcome.ships) player = player || s.player;
  if (player) {
    std::snprintf(line, sizeof line, "player: %d place changes, %d overtakes, %d ships ahead wrecked\n",
                  outcome.placeChanges, outcome.overtakes, outcome.wrecksAhead);
    text += line;
  }
  if (outcome.bombBlasts > 0) {
    std::snprintf(line, sizeof line, "bombs: %d blasts, the dropper inside %d\n", outcome.bombBlasts,
                  outcome.droppersInBlast);
    text += line;
  }
  for (const ShipResult& s : outcome.ships) {
    if (!s.stuck) continue;
    std::snprintf(line, sizeof line, "  %s stuck at (%d, %d) after checkpoint %d of lap %d\n", s.name.c_str(), s.stuckX,
                  s.stuckY, s.stuckLine, s.stuckLap + 1);
    text += line;
  }
  return text;
}

Figures FiguresOf(const std::vector<RaceOutcome>& outcomes) {
  Figures f;
  double places = 0, margins = 0;
  for (const RaceOutcome& outcome : outcomes) {
    ++f.races;
    f.gameMs.push_back(outcome.gameMs);
    f.bombBlasts += outcome.bombBlasts;
    f.droppersInBlast += outcome.droppersInBlast;
    f.placeChanges += outcome.placeChanges;
    f.overtakes += outcome.overtakes;
    f.wrecksAhead += outcome.wrecksAhead;
    // A race with fewer than two finishers has a spread of 0, so it also counts as close.
    if (FinishSpread(outcome) < 0.20) ++f.closeRaces;
    int alive = 0;
    for (const ShipResult& s : outcome.ships) {
      ++f.ships;
      if (s.finishTime > 0) ++f.finished;
      if (s.stuck) ++f.stuck;
      if (s.capped) ++f.capped;
      // Only damage decides alive here; a ship that did not finish but has less than 100 damage
      // still counts toward oneLeft.
      if (s.damage >= 100) ++f.destroyed;
      else ++alive;
      if (!s.player) continue;
      ++f.playerRaces;
      places += s.position;
      // The comparison adds 1 for places 1 to 3 and 0 for any other place.
      f.playerPodiums += s.position <= 3;
      if (s.position != 1) continue;
      ++f.playerWins;
      // Ships are in finishing order: the runner-up is next.
      if (outcome.ships.size() > 1 && outcome.ships[1].finishTime > 0 && s.finishTime > 0) {
        // Example: the winner takes 60000 and the runner-up 63000, which adds (63000 - 60000) /
        // 60000 = 0.05 to the sum.
        margins += static_cast<double>(outcome.ships[1].finishTime - s.finishTime) / s.finishTime;
      }
    }
    f.oneLeft += alive == 1;
  }
  // Both means stay 0 when there is nothing to divide by.
  if (f.playerRaces > 0) f.meanPlace = places / f.playerRaces;
  if (f.playerWins > 0) f.meanWinMargin = margins / f.playerWins;
  return f;
}

std::string FormatSummary(const std::vector<RaceOutcome>& outcomes) {
  const Figures f = FiguresOf(outcomes);
  int fired = 0;
  double worstSpread = 0, spreadSum = 0, damage = 0;
  for (const RaceOutcome& outcome : outcomes) {
    fired += outcome.weaponsFired;
    // Damage is summed over every ship in every race and divided by the ship count below.
    for (const ShipResult& s : outcome.ships) damage += s.damage;
    const double spread = FinishSpread(outcome);
    worstSpread = std::max(worstSpread, spread);
    spreadSum += spread;
  }
  std::vector<int> lengths = f.gameMs;
  std::sort(lengths.begin(), lengths.end());
  // With an even count this takes the upper of the two middle lengths; for example, with four
  // lengths it takes index 2.
  const int median = lengths.empty() ? 0 : lengths[lengths.size() / 2];
  const int longest = lengths.empty() ? 0 : lengths.back();
  char line[400];
  // The ternaries guard against dividing by zero when no ships or no races were given.
  std::snprintf(line, sizeof line,
                "summary: %zu races, %d ships: %d finished (%.1f %%), %d destroyed, %d stuck, %d capped; "
                "finish spread mean %.1f %%, worst %.1f %%, under 20 %% in %d; %d weapons fired, mean damage %.1f\n",
                outcomes.size(), f.ships, f.finished, f.ships ? 100.0 * f.finished / f.ships : 0.0, f.destroyed,
                f.stuck, f.capped, outcomes.empty() ? 0.0 : 100.0 * spreadSum / static_cast<double>(outcomes.size()),
                100.0 * worstSpread, f.closeRaces, fired, f.ships ? damage / f.ships : 0.0);
  std::string text = line;
  std::snprintf(line, sizeof line,
                "race lengths: median %s, longest %s; %d of %zu ended with one ship left; "
                "bombs: %d blasts, the dropper inside %d\n",
                Time(median).c_str(), Time(longest).c_str(), f.oneLeft, outcomes.size(), f.bombBlasts,
                f.droppersInBlast);
  text += line;
  if (f.playerRaces > 0) {
    std::snprintf(line, sizeof line,
                  "steady player: won %d of %d, mean position %.2f, %d podiums, mean winning margin %.1f %%; "
                  "%d place changes, %d overtakes, %d ships ahead wrecked\n",
                  f.playerWins, f.playerRaces, f.meanPlace, f.playerPodiums, 100.0 * f.meanWinMargin, f.placeChanges,
                  f.overtakes, f.wrecksAhead);
    text += line;
  }
  return text;
}

}  // namespace racesim
