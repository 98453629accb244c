#pragma once
// The name of the difficulty level, which is also the tournaments table's
// column for that level.
#include <string>

// "easy", "normal" or "hard" for g_Difficulty 1, 2, 3; "" otherwise.
std::string DifficultyName();
