#include "progress/tournament_settle.h"

#include <array>
#include <cstdint>

#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "shell/log.h"

namespace {

constexpr int kPointsPerWin = 10;

const char* OutcomeNotice(int standing, bool wonEveryRace) {
  switch (standing) {
    case 1: return wonEveryRace ? "CMESSAGE_CONGRATSSUPER" : "CMESSAGE_CONGRATSGOLD";
    case 2: return "CMESSAGE_CONGRATSSILVER";
    case 3: return "CMESSAGE_CONGRATSBRONZE";
    default: return "CMESSAGE_TOURNAMENTOVER";
  }
}

void SetState(std::string_view name, std::string_view difficulty, int state) {
  const std::string sql = "UPDATE tournaments SET " + std::string(difficulty) + " = ? WHERE name = ?";
  g_Database.Query(sql, {std::int64_t{state}, std::string(name)});
  LogWrite("Tournament " + std::string(name) + ": " + std::string(difficulty) + " = " + std::to_string(state));
}

// The ships a newly opened tournament brings; none for other names.
std::array<int, 3> ShipsOpenedBy(std::string_view tournament) {
  if (tournament == "Infra") return {4, 5, 6};
  if (tournament == "Gamma") return {7, 8, 9};
  if (tournament == "Super") return {10, 11, 12};
  return {0, 0, 0};
}

// True when some ship went from locked to available.
bool UnlockShips(std::string_view tournament) {
  bool any = false;
  for (const int id : ShipsOpenedBy(tournament)) {
    if (id == 0 || SQLGetInt("locked", "team", id) == 0) continue;
    SQLSetInt("team", "locked", 0, id);
    any = true;
  }
  return any;
}

}  // namespace

void SettleTournament(const TTournament& t, std::string_view difficulty, int standing, int points,
                      const std::function<void(const std::string&)>& notice) {
  // The difficulty names a column in the statement text: only the three
  // known ones get that far.
  const bool known = difficulty == "easy" || difficulty == "normal" || difficulty == "hard";
  if (standing < 1 || !known) return;
  const int races = static_cast<int>(t.l_tracknames.size());
  const bool wonEveryRace = standing == 1 && points == kPointsPerWin * races;
  notice(OutcomeNotice(standing, wonEveryRace));

  const int old = TournamentState(t.name, difficulty);
  // A Super stays until another Super; otherwise a better place replaces a
  // worse one, and any place an open tournament's.
  if (old != kTournamentSuper && (standing < old || old < 1)) SetState(t.name, difficulty, standing);
  if (wonEveryRace) SetState(t.name, difficulty, kTournamentSuper);

  if (standing > 3) return;
  if (TournamentState(t.unlocks, difficulty) != kTournamentLocked) return;
  SetState(t.unlocks, difficulty, kTournamentOpen);
  notice("CMESSAGE_TOURNAMENTUNLOCKED");
  // Ships are opened once for every difficulty: a later medal on another
  // difficulty has nothing new to announce.
  if (UnlockShips(t.unlocks)) notice("CMESSAGE_SHIPSUNLOCKED");
}
