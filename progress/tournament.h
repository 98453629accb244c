#pragma once
// Tournaments: named series of races on fixed tracks, listed in the data
// folder's "Settings/Tournaments.ini". The database's tournaments table keeps
// one row per tournament with its state on each difficulty (columns easy,
// normal, hard): -1 locked, 0 open, -2 Super (every race won), 1, 2, 3 the
// medal of that place, 4 or more a place without a medal.
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kTournamentSuper = -2;
inline constexpr int kTournamentLocked = -1;
inline constexpr int kTournamentOpen = 0;

class TTournament {
public:
  std::string name;
  std::string unlocks;  // the tournament a medal in this one opens; "" or an unknown name: none
  std::vector<std::string> l_tracknames;  // race order

  // Reads the list into l_Tournaments and gives every tournament without a
  // row its row: locked on every difficulty when some tournament of the list
  // unlocks it, else open. Rows already there are never changed, so a
  // player's progress survives every start. Without the file there are no
  // tournaments and the table is left alone.
  static void LoadTournaments();
  static void LoadTournaments(std::string_view path);
};

// Every tournament in file order: the order of the tournament table.
extern std::vector<TTournament> l_Tournaments;

// The blocks of a tournament list, one line each for "name=", "unlocks=" and
// "tracks=" with the number of races, then that many track names. A last
// block cut short by the end of the lines is kept as far as it goes.
std::vector<TTournament> ParseTournaments(const std::vector<std::string>& lines);

// The state of the named tournament on a difficulty column ("easy", ...);
// 0 when there is no such row.
int TournamentState(std::string_view name, std::string_view difficulty);
