#pragma once
// The game's texts at start-up: the copy of the language file carried inside
// the program is loaded first and the language file of the data folder over
// it. A data file that is damaged or has lost texts then costs the player
// nothing: every text it lacks comes from the carried copy. A damaged file is
// logged. A missing file still stops the program, as LoadFromBLF does.
#include <string>

inline constexpr const char* kCarriedLanguageFile = "incbin::Inc/QB.blf";

void LoadLanguageFile(const std::string& path);
