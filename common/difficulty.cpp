/*
 * Reads g_Difficulty, so it follows the current setting.
 */
#include "common/difficulty.h"

#include "shell/globals.h"

std::string DifficultyName() {
  switch (g_Difficulty) {
    case 1: return "easy";
    case 2: return "normal";
    case 3: return "hard";
    default: return "";
  }
}
