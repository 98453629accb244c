#pragma once
// The credits shown one line at a time on the start screen.
#include <string>
#include <vector>

extern std::vector<std::string> l_Credits;
extern int g_CreditIndex;  // next line to show
extern int g_CreditTime;   // game clock when the last line was shown

// Reads the carried "Inc/Credits.txt" into l_Credits; the program stops when
// it cannot be read.
void LoadCredits();
