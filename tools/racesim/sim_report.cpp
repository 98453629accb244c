#include "tools/racesim/sim_report.h"

#include <algorithm>
#include <cstdio>

#include "common/text_format.h"

namespace racesim {

namespace {

std::string Time(int ms) { return FormatRaceTime(ms, 0); }

}  // namespace

double FinishSpread(const RaceOutcome& outcome) {
  int first = 0, last = 0;
  for (const ShipResult& ship : outcome.ships) {
    if (ship.finishTime <= 0) continue;
    first = first == 0 ? ship.finishTime : std::min(first, ship.finishTime);
    last = std::max(last, ship.finishTime);
  }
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
    std::snprintf(line, sizeof line, "%3d  %2d  %-12.12s  %4d  %-10s  %-10s  %6.1f  %4d  %s\n", s.position, s.id,
                  s.name.c_str(), s.laps, Time(s.finishTime).c_str(), Time(s.bestLap).c_str(), s.damage, s.pitStops,
                  s.stuck    ? "STUCK"
                  : s.capped ? "CAPPED"
                             : (s.damage >= 100 ? "destroyed" : (s.finishTime > 0 ? "finished" : "out")));
    text += line;
    if (s.player) text.insert(text.size() - 1, " (player)");
  }
  for (const ShipResult& s : outcome.ships) {
    if (!s.stuck) continue;
    std::snprintf(line, sizeof line, "  %s stuck at (%d, %d) after checkpoint %d of lap %d\n", s.name.c_str(), s.stuckX,
                  s.stuckY, s.stuckLine, s.stuckLap + 1);
    text += line;
  }
  return text;
}

std::string FormatSummary(const std::vector<RaceOutcome>& outcomes) {
  int ships = 0, finished = 0, stuck = 0, capped = 0, destroyed = 0, fired = 0;
  int playerRaces = 0, playerWins = 0, playerPositions = 0;
  double worstSpread = 0, spreadSum = 0, damage = 0;
  for (const RaceOutcome& outcome : outcomes) {
    fired += outcome.weaponsFired;
    for (const ShipResult& s : outcome.ships) {
      ++ships;
      damage += s.damage;
      if (s.finishTime > 0) ++finished;
      if (s.stuck) ++stuck;
      if (s.capped) ++capped;
      if (s.damage >= 100) ++destroyed;
      if (s.player) {
        ++playerRaces;
        playerWins += s.position == 1;
        playerPositions += s.position;
      }
    }
    const double spread = FinishSpread(outcome);
    worstSpread = std::max(worstSpread, spread);
    spreadSum += spread;
  }
  char line[300];
  std::snprintf(line, sizeof line,
                "summary: %zu races, %d ships: %d finished (%.1f %%), %d destroyed, %d stuck, %d capped; "
                "finish spread mean %.1f %%, worst %.1f %%; %d weapons fired, mean damage %.1f\n",
                outcomes.size(), ships, finished, ships ? 100.0 * finished / ships : 0.0, destroyed, stuck, capped,
                outcomes.empty() ? 0.0 : 100.0 * spreadSum / static_cast<double>(outcomes.size()), 100.0 * worstSpread,
                fired, ships ? damage / ships : 0.0);
  std::string text = line;
  if (playerRaces > 0) {
    std::snprintf(line, sizeof line, "steady player: won %d of %d, mean position %.1f\n", playerWins, playerRaces,
                  static_cast<double>(playerPositions) / playerRaces);
    text += line;
  }
  return text;
}

}  // namespace racesim
