#pragma once
// What a finished tournament earns.
#include <functional>
#include <string>
#include <string_view>

#include "progress/tournament.h"

// After the last race of t on a difficulty column ("easy", "normal", "hard"):
// standing is the player's place in the points table (1 = first) and points
// the player's points. Tells the player the outcome through notice (text
// keys); stores the place when it beats the stored one (any place replaces
// "open"; only a Super replaces a Super), or Super when every race was won. A medal opens the
// tournament named in t.unlocks on this difficulty when it was locked there;
// opening "Infra", "Gamma" or "Super" also makes three ships available on
// every difficulty. A standing below 1 (no player's ship) settles nothing.
void SettleTournament(const TTournament& t, std::string_view difficulty, int standing, int points,
                      const std::function<void(const std::string&)>& notice);
