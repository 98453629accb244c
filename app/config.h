#pragma once
// Readers and writers of the ini files (Settings.ini, Engine.ini).
#include <string>
#include <string_view>

// The value of a numeric key clamped to [minimum, maximum]; a missing file or
// key gives the minimum.
float LoadVariable(std::string_view path, std::string_view key, float minimum, float maximum);
// The value of a string key in lower case, or "" when absent.
std::string LoadStringVariable(std::string_view path, std::string_view key);

void WriteDefaultSettings();
// Writes Settings.ini from the start-up settings screen's gadgets.
void SaveSettings();

std::string LanguageCode(int index);
int LanguageIndex(std::string_view code);

// The two files' paths.
std::string SettingsIniPath();  // g_SaveDir + "Settings/Settings.ini"
std::string EngineIniPath();    // g_DataDir + "Settings/Engine.ini"
