/*
 * Turns the tournament list file into l_Tournaments and makes sure the tournaments table has a row
 * for each entry. LoadTournaments reads the lines, ParseTournaments splits them into blocks, and
 * InsertMissingRows adds rows in one transaction without touching existing ones. TournamentState
 * reads a stored state back by name.
 */
#include "progress/tournament.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/files.h"
#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "shell/globals.h"
#include "shell/log.h"

std::vector<TTournament> l_Tournaments;

namespace {

// Every occurrence of key removed, as the list's lines are read.
std::string WithoutKey(std::string line, std::string_view key) {
  // The search resumes at the erase point, so "tracks=3" gives "3" and the key is removed wherever
  // it stands in the line.
  for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at)) line.erase(at, key.size());
  return line;
}

// The leading decimal digits; a count no list could need stops growing.
size_t LeadingCount(std::string_view text) {
  constexpr size_t kMost = 1'000'000;
  size_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    // Example: "12a" gives 12; the cap keeps n * 10 from overflowing on a line of many digits.
    n = std::min(kMost, n * 10 + static_cast<size_t>(c - '0'));
  }
  return n;
}

bool UnlockedBySome(const std::vector<TTournament>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const TTournament& t) { return t.unlocks == name; });
}

void InsertMissingRows(const std::vector<TTournament>& list) {
  g_Database.Query("CREATE TABLE IF NOT EXISTS tournaments (name TEXT UNIQUE, easy INTEGER, normal INTEGER, hard INTEGER)");
  g_Database.Query("BEGIN;");
  for (const TTournament& t : list) {
    // If A's unlocks names B, B starts at -1 on easy, normal and hard while A starts at 0.
    const std::int64_t start = UnlockedBySome(list, t.name) ? kTournamentLocked : kTournamentOpen;
    // Only a tournament without a row gets one: stored progress stays.
    g_Database.Query("INSERT INTO tournaments SELECT ?1, ?2, ?2, ?2 WHERE NOT EXISTS "
                     "(SELECT 1 FROM tournaments WHERE name = ?1)",
                     {t.name, start});
  }
  g_Database.Query("COMMIT;");
}

}  // namespace

std::vector<TTournament> ParseTournaments(const std::vector<std::string>& lines) {
  std::vector<TTournament> list;
  size_t i = 0;
  while (i < lines.size()) {
    TTournament t;
    t.name = WithoutKey(lines[i++], "name=");
    if (i < lines.size()) t.unlocks = WithoutKey(lines[i++], "unlocks=");
    // A count of 0 starts the next block at the following line; a missing tracks line gives no
    // tracks.
    const size_t count = i < lines.size() ? LeadingCount(WithoutKey(lines[i++], "tracks=")) : 0;
    for (size_t n = 0; n < count && i < lines.size(); ++n) t.l_tracknames.push_back(lines[i++]);
    list.push_back(std::move(t));
  }
  return list;
}

void TTournament::LoadTournaments() { LoadTournaments(g_DataDir + "Settings/Tournaments.ini"); }

void TTournament::LoadTournaments(std::string_view path) {
  const std::optional<std::vector<std::string>> lines = plat::ReadTextLines(path);
  if (!lines) {
    LogWrite("Could not open file: Tournaments.ini");
    return;
  }
  // The list is replaced, not added to, each time a file is read.
  l_Tournaments = ParseTournaments(*lines);
  LogWrite("Tournaments: " + std::to_string(l_Tournaments.size()));
  InsertMissingRows(l_Tournaments);
}

int TournamentState(std::string_view name, std::string_view difficulty) {
  // difficulty becomes a column name and is refused by IsSQLName unless it is a plain lower-case
  // name; the name is bound.
  return SQLGetIntWhere(difficulty, "tournaments", "name", name);
}
